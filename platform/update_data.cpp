#include <new>

#include "platform/data_exchange.h"
#include "platform/exceptions.h"
#include "platform/framework_strings.h"
#include "platform/wnd.h"

namespace {
// Notifications reach the window from the toolkit's event loop, not down the transfer's calls, so
// the window whose transfer runs is kept here.
thread_local CWnd* t_lockoutWindow = nullptr;

// Holds the lockout for one transfer, message boxes included, and restores the outer one.
class LockoutScope {
public:
    explicit LockoutScope(CWnd* window) : m_outer(t_lockoutWindow) { t_lockoutWindow = window; }
    ~LockoutScope() { t_lockoutWindow = m_outer; }
    LockoutScope(const LockoutScope&) = delete;
    LockoutScope& operator=(const LockoutScope&) = delete;

private:
    CWnd* m_outer;
};
}  // namespace

CWnd* AfxGetLockoutWindow() {
    return t_lockoutWindow;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    LockoutScope lockout(this);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (const CUserException&) {
        return FALSE;  // already shown to the user
    } catch (const CException& failure) {
        failure.ReportError(AFX_IDP_INTERNAL_FAILURE);
    } catch (const std::bad_alloc&) {
        CMemoryException().ReportError(AFX_IDP_INTERNAL_FAILURE);
    }
    return FALSE;
}
