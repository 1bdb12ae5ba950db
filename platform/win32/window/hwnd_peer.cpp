/*
 * Carries out the framework's window calls on a single HWND through Win32 functions and control
 * messages. The peer holds only the handle and asks the window for its state each time, so it must
 * not be used once the window is gone. Text is UTF-8 on the framework's side and UTF-16 on
 * Windows' side.
 */
#include "platform/win32/window/hwnd_peer.h"

#include "platform/win32/text/wide_text.h"
#include "platform/wnd.h"

CString HwndPeer::GetText() const {
    // The length leaves out the closing null, which GetWindowTextW writes too: "abc" needs room
    // for 4, and the count of 3 it returns cuts the null off again.
    std::wstring text(std::size_t(GetWindowTextLengthW(m_window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(m_window, text.data(), int(text.size()))));
    return Narrow(text);
}

void HwndPeer::SetText(const CString& text) {
    SetWindowTextW(m_window, Widen(text).c_str());
}

BOOL HwndPeer::GetModify() const {
    return SendMessageW(m_window, EM_GETMODIFY, 0, 0) ? TRUE : FALSE;
}

int HwndPeer::GetCheck() const {
    return int(SendMessageW(m_window, BM_GETCHECK, 0, 0));
}

void HwndPeer::SetCheck(int check) {
    SendMessageW(m_window, BM_SETCHECK, WPARAM(check), 0);
}

void HwndPeer::SetSel(int start, int end) {
    SendMessageW(m_window, EM_SETSEL, WPARAM(start), LPARAM(end));
}

// GetParent also returns the owner of a popup window, so WS_CHILD is tested; a window that is no
// child takes the focus directly.
void HwndPeer::SetFocus() {
    // Through the dialog, so that the default button follows the focus as the user's Tab does.
    if (const HWND dialog = GetParent(m_window);
        dialog && (GetWindowLongW(m_window, GWL_STYLE) & WS_CHILD))
        SendMessageW(dialog, WM_NEXTDLGCTL, WPARAM(m_window), TRUE);
    else
        ::SetFocus(m_window);
}

BOOL HwndPeer::HasMinimizeBox() const {
    return (GetWindowLongW(m_window, GWL_STYLE) & WS_MINIMIZEBOX) ? TRUE : FALSE;
}

void HwndPeer::Minimize() {
    ShowWindow(m_window, SW_MINIMIZE);
}

void HwndPeer::SetIcons(HICON smallIcon, HICON bigIcon) {
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, LPARAM(smallIcon));
    SendMessageW(m_window, WM_SETICON, ICON_BIG, LPARAM(bigIcon));
}

void HwndPeer::Announce() {
    ::NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, m_window, OBJID_CLIENT, CHILDID_SELF);
}

HWND HandleOf(const CWnd* window) {
    // Null for no window, for a window without a peer and for a peer of another kind.
    const auto* peer = window ? dynamic_cast<const HwndPeer*>(window->GetPeer()) : nullptr;
    return peer ? peer->Handle() : nullptr;
}
