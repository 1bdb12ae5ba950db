#pragma once

#include <memory>
#include <vector>

#include "platform/cstring.h"
#include "platform/dialog_template.h"
#include "platform/menu.h"
#include "platform/message_map.h"
#include "platform/resources.h"

class CDataExchange;
class CWndPeer;

// A window: a dialog or one of its controls. Controls are the dialog's children in window order
// and exist only while the dialog's window does.
class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Moves every field of DoDataExchange between members and controls: from the controls, with
    // validation, when `saveAndValidate`; to the controls otherwise. False after a failure, which
    // the user has already been told about.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The standard handling of the message being dispatched.
    LRESULT Default();

    CWnd* GetDlgItem(UINT id) const;
    UINT GetDlgCtrlID() const { return m_control ? m_control->id : 0; }
    CWnd* GetParent() const { return m_pParent; }
    CWnd* GetTopWindow() const;   // the first control in window order, or nullptr
    CWnd* GetNextWindow() const;  // the next sibling in window order, or nullptr
    BOOL IsGroupStart() const { return m_control && (m_control->flags & WS_GROUP); }
    BOOL IsRadioButton() const {
        return m_control && m_control->kind == ControlKind::AutoRadioButton;
    }
    BOOL IsEdit() const { return m_control && m_control->kind == ControlKind::Edit; }
    UINT GetStyle() const { return m_control ? m_control->flags : 0; }

    CString GetWindowText() const;
    void SetWindowText(const CString& text);
    // TRUE when the user has changed an edit field's text since the program last set it.
    BOOL GetModify() const;
    int GetCheck() const;
    void SetCheck(int check);
    void SetSel(int start, int end);  // (0, -1) selects the whole text of an edit field
    void SetFocus();

    // The window menu of a top-level window, made on first use; `revert` drops what the program
    // added and returns nullptr, so that the next call starts from the standard menu again.
    CMenu* GetSystemMenu(BOOL revert);
    void SetIcon(HICON icon, BOOL bigIcon);

    // For the back end, while it shows the window: the toolkit's side of the window, and of each
    // control it makes, in window order. Detach drops the controls and the window menu with it.
    void Attach(std::unique_ptr<CWndPeer> peer);
    CWnd* AddControl(const ControlTemplate& control, std::unique_ptr<CWndPeer> peer);
    void Detach();
    CWndPeer* GetPeer() const { return m_pPeer.get(); }
    const ControlTemplate* GetTemplate() const { return m_control; }
    const std::vector<std::unique_ptr<CWnd>>& GetControls() const { return m_controls; }

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct CurrentMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };

    std::unique_ptr<CWndPeer> m_pPeer;
    CWnd* m_pParent = nullptr;
    const ControlTemplate* m_control = nullptr;
    std::vector<std::unique_ptr<CWnd>> m_controls;
    std::unique_ptr<CMenu> m_systemMenu;
    HICON m_icons[2] = {nullptr, nullptr};
    CurrentMessage m_current;
};

// Tells screen readers about a change to a window. EVENT_OBJECT_LIVEREGIONCHANGED speaks the
// window's name and text, "Hod: 12", where the keyboard focus is, and leaves the focus there.
void NotifyWinEvent(UINT event, CWnd* window);

// The window whose control notifications are dropped while a field transfer runs on it.
CWnd* AfxGetLockoutWindow();
