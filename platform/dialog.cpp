#include "platform/dialog.h"

#include "platform/app_context.h"
#include "platform/help.h"
#include "platform/modal_window.h"

namespace {
// Modal runs nest on the one stack of the GUI thread; F1 and the end of the run ask for the top.
CDialog* g_activeDialog = nullptr;
}  // namespace

CDialog* CDialog::GetActiveDialog() {
    return g_activeDialog;
}

void CDialog::CancelEveryDialog() {
    for (CDialog* dialog = g_activeDialog; dialog; dialog = dialog->m_pOuterActive) {
        if (!dialog->m_bEnded) dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    }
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
    m_nModalResult = -1;
    m_bEnded = false;
    m_pOuterActive = g_activeDialog;
    // However the run ends, also one that never gets a window, the outer dialog is the active one
    // again, and the main window's registration and its help end with it.
    struct ActiveDuringRun {
        CDialog* self;
        explicit ActiveDuringRun(CDialog* dialog) : self(dialog) { g_activeDialog = self; }
        ~ActiveDuringRun() {
            g_activeDialog = self->m_pOuterActive;
            CAppServices* app = AfxGetAppServices();
            if (app && app->GetMainWnd() == self) {
                app->ClearMainWnd();
                AfxQuitHelp();
            }
        }
        ActiveDuringRun(const ActiveDuringRun&) = delete;
        ActiveDuringRun& operator=(const ActiveDuringRun&) = delete;
    } active(this);
    const DialogTemplate* layout = AfxFindDialog(m_nIDTemplate);
    if (!layout) return -1;

    const std::unique_ptr<CModalWindow> window = AfxCreateModalWindow(*this, *layout, m_pParentWnd);
    m_pModalWindow = window.get();
    const struct WindowDuringRun {
        CModalWindow*& place;
        ~WindowDuringRun() { place = nullptr; }
    } during{m_pModalWindow};
    if (OnInitDialog() && !m_bEnded) window->FocusFirstTabStop();
    if (!m_bEnded) {
        window->PlaceBeforeShowing();
        window->RunUntilEnded(m_bEnded);
    }
    return m_nModalResult;
}

void CDialog::EndDialog(int result) {
    m_nModalResult = result;
    m_bEnded = true;
    if (m_pModalWindow) m_pModalWindow->EndModalLoop(result);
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
