#pragma once

#include "platform/window_peer.h"

class QWidget;

// A window or control shown by a Qt widget: the dialog window itself, a button, a radio button,
// an edit field, a fixed text or a frame.
class WidgetPeer : public CWndPeer {
public:
    explicit WidgetPeer(QWidget* widget) : m_widget(widget) {}

    QWidget* Widget() const { return m_widget; }

    CString GetText() const override;
    void SetText(const CString& text) override;
    void SetAccessibleName(const CString& name) override;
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
    QWidget* m_widget;
};
