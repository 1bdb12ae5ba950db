#include "platform/dialog.h"

#include "platform/app_context.h"
#include "platform/dialog_window.h"
#include "platform/help.h"
#include "platform/modal_owner.h"
#include "platform/window_side.h"

namespace {
CDialog* g_activeDialog = nullptr;
}

CDialog* CDialog::GetActiveDialog() {
    return g_activeDialog;
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

const AFX_MSGMAP* CDialog::GetThisMessageMap() {
    static const AFX_MSGMAP map{CWnd::GetThisMessageMap(),
                                {
                                    ON_COMMAND(IDOK, &CDialog::OnOK),
                                    ON_COMMAND(IDCANCEL, &CDialog::OnCancel),
                                }};
    return &map;
}

INT_PTR CDialog::DoModal() {
    const DialogTemplate* layout = AfxFindDialog(m_nIDTemplate);
    if (!layout) return -1;

    QWidget* owner =
        m_pParentWnd && WidgetOf(*m_pParentWnd) ? WidgetOf(*m_pParentWnd) : AfxModalOwner();
    m_nModalResult = -1;
    m_bEnded = false;
    m_pOuterActive = g_activeDialog;
    g_activeDialog = this;
    {
        DialogWindow window(*this, *layout, owner);
        if (OnInitDialog() && !m_bEnded) window.FocusFirstTabStop();
        if (!m_bEnded) {
            window.PlaceBeforeShowing();
            window.RunUntilEnded(m_bEnded);
        }
    }
    g_activeDialog = m_pOuterActive;
    if (AfxGetMainWnd() == this) {
        AfxClearMainWnd();
        QuitHelp();
    }
    return m_nModalResult;
}

void CDialog::EndDialog(int result) {
    m_nModalResult = result;
    m_bEnded = true;
    if (auto* window = static_cast<DialogWindow*>(WidgetOf(*this))) window->EndModalLoop(result);
}

BOOL CDialog::OnInitDialog() {
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
