#pragma once

#include "platform/window_peer.h"

class CWnd;

// A window or control of the framework as Windows shows it.
class HwndPeer : public CWndPeer {
public:
    explicit HwndPeer(HWND window) : m_window(window) {}

    HWND Handle() const { return m_window; }

    CString GetText() const override;
    void SetText(const CString& text) override;
    void SetAccessibleName(const CString&) override {}  // Windows names a control by its label
    BOOL GetModify() const override;
    int GetCheck() const override;
    void SetCheck(int check) override;
    void SetSel(int start, int end) override;
    void SetFocus() override;
    BOOL HasMinimizeBox() const override;
    void Minimize() override;
    void SetIcons(HICON smallIcon, HICON bigIcon) override;
    void Announce() override;

private:
    HWND m_window;
};

// The window of a framework window that Windows shows, or nullptr.
HWND HandleOf(const CWnd* window);
