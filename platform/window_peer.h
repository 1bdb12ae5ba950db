#pragma once

#include "platform/cstring.h"
#include "platform/resources.h"

// The toolkit's side of one window or control: the back end makes one for each window it shows,
// and the framework reaches the window's widget only through it.
class CWndPeer {
public:
    virtual ~CWndPeer() = default;

    virtual CString GetText() const = 0;
    virtual void SetText(const CString& text) = 0;
    // What a screen reader calls the control, where a fixed text is its label.
    virtual void SetAccessibleName(const CString& name) = 0;
    virtual BOOL GetModify() const = 0;
    virtual int GetCheck() const = 0;
    virtual void SetCheck(int check) = 0;
    virtual void SetSel(int start, int end) = 0;
    virtual void SetFocus() = 0;
    virtual BOOL HasMinimizeBox() const = 0;
    virtual void Minimize() = 0;
    virtual void SetIcons(HICON smallIcon, HICON bigIcon) = 0;
    // Tells screen readers the control's name and text, "Hod: 12", and leaves the focus where it
    // is.
    virtual void Announce() = 0;
};
