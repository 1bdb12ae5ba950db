#pragma once

#include "platform/wnd.h"

class CModalWindow;

// A modal dialog over a template of the program's resources.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Runs the dialog until EndDialog and returns its end code; -1 when the template is missing.
    // The object and its fields outlive the window.
    virtual INT_PTR DoModal();
    void EndDialog(int result);
    UINT GetTemplateId() const { return m_nIDTemplate; }
    // The innermost dialog that runs modally, or nullptr.
    static CDialog* GetActiveDialog();
    // Ends every dialog that runs modally, innermost first, as Esc would.
    static void CancelEveryDialog();

    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

protected:
    // Transfers every field to the controls; TRUE asks for the focus on the first tab stop.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

private:
    int m_nModalResult = -1;
    bool m_bEnded = false;
    CDialog* m_pOuterActive = nullptr;
    CModalWindow* m_pModalWindow = nullptr;  // while the dialog runs
};
