/*
 * Dispatches a window's messages and passes its text, check, focus and icon requests to the peer
 * that shows it. SendMessage runs WindowProc at once, which tries the window's own handlers, then
 * the application's for a range of command ids, and last DefWindowProc. A handler reaches that
 * last step through Default, which relies on m_current. Without a peer, before Attach or after
 * Detach, reads give empty or zero results and SetIcon only stores its icon.
 */
#include "platform/wnd.h"

#include "platform/app_context.h"
#include "platform/framework_strings.h"
#include "platform/window_peer.h"

CWnd::CWnd() = default;
// Defined here because the header only forward-declares CWndPeer, and unique_ptr needs the
// complete type to delete it.
CWnd::~CWnd() = default;

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

namespace {
// Puts a value back when the scope ends, however it ends: a handler may throw.
template <class Value>
class Restore {
public:
    Restore(Value& place, Value value) : m_place(place), m_old(place) { m_place = value; }
    ~Restore() { m_place = m_old; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    Value& m_place;
    Value m_old;
};
}  // namespace

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A notification from a control (it names its sender) is dropped while a transfer runs.
    if (message == WM_COMMAND && lParam != 0 && AfxGetLockoutWindow() == this) return 0;

    // Dispatch can nest: closing sends WM_COMMAND from inside WM_SYSCOMMAND. Restoring the outer
    // message afterwards lets the outer handler still call Default for its own message.
    const Restore<CurrentMessage> current(m_current, {message, wParam, lParam});
    if (OnCmdMsg(message, wParam, lParam)) return 0;
    const UINT id = LOWORD(wParam);
    if (message == WM_COMMAND && id >= kFirstAppCommand && id <= kLastAppCommand &&
        AfxGetAppCommands() && AfxGetAppCommands()->OnCmdMsg(message, wParam, lParam))
        return 0;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_SYSCOMMAND || !m_pPeer) return 0;
    // Windows uses the low four bits of a system command internally, so 0xF063 must be masked to
    // 0xF060 to match SC_CLOSE.
    switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Closing takes the same path as Cancel, so the dialog's IDCANCEL handler decides what
            // happens. The zero lParam names no sender, which keeps it from being dropped during a
            // transfer.
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
            break;
        case SC_MINIMIZE:
            m_pPeer->Minimize();
            break;
    }
    return 0;
}

LRESULT CWnd::Default() {
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

// Searches direct children in window order; where several share an id, the first one wins.
CWnd* CWnd::GetDlgItem(UINT id) const {
    for (const auto& control : m_controls) {
        if (control->GetDlgCtrlID() == id) return control.get();
    }
    return nullptr;
}

CWnd* CWnd::GetNextWindow() const {
    if (!m_pParent) return nullptr;
    const auto& siblings = m_pParent->m_controls;
    // Writing the bound as i + 1 avoids unsigned wrap-around on an empty list and leaves the last
    // sibling to fall through to nullptr.
    for (std::size_t i = 0; i + 1 < siblings.size(); ++i) {
        if (siblings[i].get() == this) return siblings[i + 1].get();
    }
    return nullptr;
}

CWnd* CWnd::GetTopWindow() const {
    return m_controls.empty() ? nullptr : m_controls.front().get();
}

CString CWnd::GetWindowText() const {
    return m_pPeer ? m_pPeer->GetText() : CString();
}

BOOL CWnd::GetModify() const {
    return m_pPeer && IsEdit() && m_pPeer->GetModify();
}

void CWnd::SetWindowText(const CString& text) {
    if (!m_pPeer) return;
    m_pPeer->SetText(text);
    // A static's text also names the control it labels, so changing IDC_LABEL_D6 renames the
    // IDC_TYPE_D6 radio button for screen readers.
    if (m_control && m_control->kind == ControlKind::Static) {
        if (CWnd* named = m_pParent ? m_pParent->GetDlgItem(m_control->labelForControl) : nullptr;
            named && named->m_pPeer)
            named->m_pPeer->SetAccessibleName(text);
    }
}

int CWnd::GetCheck() const {
    return m_pPeer ? m_pPeer->GetCheck() : 0;
}

void CWnd::SetCheck(int check) {
    if (m_pPeer) m_pPeer->SetCheck(check);
}

void CWnd::SetSel(int start, int end) {
    if (m_pPeer && IsEdit()) m_pPeer->SetSel(start, end);
}

void CWnd::SetFocus() {
    if (m_pPeer) m_pPeer->SetFocus();
}

CMenu* CWnd::GetSystemMenu(BOOL revert) {
    if (revert) m_systemMenu.reset();
    // Controls have a parent and so get no window menu. The pointer returned for a top-level
    // window dies on revert or Detach.
    if (revert || !m_pPeer || m_pParent) return nullptr;
    if (!m_systemMenu) {
        m_systemMenu = std::make_unique<CMenu>();
        if (m_pPeer->HasMinimizeBox()) {
            m_systemMenu->AppendMenu(MF_STRING, SC_MINIMIZE,
                                     AfxFrameworkText(FRAMEWORK_TEXT("Minimize")).c_str());
            m_systemMenu->AppendMenu(MF_SEPARATOR);
        }
        m_systemMenu->AppendMenu(MF_STRING, SC_CLOSE,
                                 AfxFrameworkText(FRAMEWORK_TEXT("Close")).c_str());
    }
    return m_systemMenu.get();
}

void CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    m_icons[bigIcon ? ICON_BIG : ICON_SMALL] = icon;
    if (m_pPeer) m_pPeer->SetIcons(m_icons[ICON_SMALL], m_icons[ICON_BIG]);
}

void CWnd::Attach(std::unique_ptr<CWndPeer> peer) {
    m_pPeer = std::move(peer);
}

// The template is kept by address and must outlive the child. The returned pointer survives later
// additions, since the vector moves only the owning pointers.
CWnd* CWnd::AddControl(const ControlTemplate& control, std::unique_ptr<CWndPeer> peer) {
    auto child = std::make_unique<CWnd>();
    child->m_pPeer = std::move(peer);
    child->m_pParent = this;
    child->m_control = &control;
    m_controls.push_back(std::move(child));
    return m_controls.back().get();
}

void CWnd::Detach() {
    // Controls go before the window's own peer, so no child's peer outlives its parent's. Pointers
    // from GetDlgItem or GetSystemMenu dangle from here on.
    m_controls.clear();
    m_systemMenu.reset();
    m_pPeer.reset();
}

void NotifyWinEvent(UINT event, CWnd* window) {
    if (event == EVENT_OBJECT_LIVEREGIONCHANGED && window && window->GetPeer())
        window->GetPeer()->Announce();
}
