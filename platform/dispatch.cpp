/*
 * Hands a message to a window and turns a caught exception into the result 0, with a report unless
 * the user has already seen the failure.
 */
#include "platform/dispatch.h"

#include <cstdio>
#include <exception>
#include <new>

#include "platform/exceptions.h"
#include "platform/framework_strings.h"

namespace {
void Report(const CException& failure, const char* what) {
    std::fprintf(stderr, "vorl: a message handler failed: %s\n", what);
    failure.ReportError(AFX_IDP_INTERNAL_FAILURE);
}
}  // namespace

LRESULT DispatchMessage(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        // CUserException is caught before its base CException, whose handler would otherwise
        // report it a second time.
        return window.SendMessage(message, wParam, lParam);
    } catch (const CUserException&) {
        // already shown to the user
    } catch (const CException& failure) {
        Report(failure, "a framework exception");
    } catch (const std::bad_alloc&) {
        Report(CMemoryException(), "out of memory");
    } catch (const std::exception& failure) {
        // A plain CException has no message, so the box shows the fallback text and what() goes
        // only to stderr.
        Report(CException(), failure.what());
    }
    return 0;
}
