/*
 * Builds a dialog from a template held in memory and links its controls to plain fields.
 * Constructing the dialog registers the template; the message map then routes clicks, edits and
 * system commands to handlers that count or record them, while DoDataExchange ties control
 * contents to the fields.
 */
#include "tests/support/test_dialog.h"

#include "platform/resources.h"

namespace {
// Order matters here: WS_GROUP starts a group that lasts until the next control with that flag.
// IDC_R1, IDC_R2 and IDC_R3 thus share a group with IDC_NOTE between them, while IDC_R_OUTSIDE
// falls into the group of IDC_FIRST.
const DialogTemplate kTestDialog{
    "Test",
    200,
    150,
    WS_MINIMIZEBOX | WS_EX_APPWINDOW,
    "MS Sans Serif",
    8,
    {
        {IDC_PUSH, ControlKind::PushButton, "&Push", 5, 5, 40, 14, WS_GROUP | WS_TABSTOP},
        {IDC_R1, ControlKind::AutoRadioButton, "", 5, 25, 20, 8, WS_GROUP},
        {IDC_NOTE, ControlKind::Static, "note", 30, 25, 20, 8, 0},
        {IDC_R2, ControlKind::AutoRadioButton, "", 5, 35, 20, 8, 0},
        {IDC_R3, ControlKind::AutoRadioButton, "", 5, 45, 20, 8, 0},
        {IDC_FIRST, ControlKind::Edit, "", 60, 5, 40, 12, WS_GROUP | WS_TABSTOP},
        {IDC_R_OUTSIDE, ControlKind::AutoRadioButton, "", 5, 60, 20, 8, 0},
        {IDC_SECOND, ControlKind::Edit, "", 60, 20, 40, 12, WS_GROUP | WS_TABSTOP},
        {IDC_WIDE, ControlKind::Edit, "", 60, 35, 80, 12, WS_GROUP | WS_TABSTOP},
        {IDC_DIGITS, ControlKind::Edit, "", 60, 50, 40, 12, WS_GROUP | WS_TABSTOP | ES_NUMBER},
        {IDC_READONLY, ControlKind::Edit, "fixed", 60, 65, 40, 12,
         WS_GROUP | WS_TABSTOP | ES_READONLY},
        {IDC_LABEL, ControlKind::Static, "Static", 5, 80, 40, 8, WS_GROUP | SS_NOTIFY},
        {IDOK, ControlKind::DefPushButton, "&OK", 60, 100, 40, 14, WS_GROUP | WS_TABSTOP},
    },
};
}  // namespace

void RegisterTestDialog() {
    AfxRegisterDialog(IDD_TEST, kTestDialog);
}

CTestDlg::CTestDlg() : CDialog(IDD_TEST) {
    RegisterTestDialog();
}

// The map is built on the first call and chained to CDialog's. The three grouped radio buttons
// share one handler, so its counter doesn't tell which was clicked; IDC_R_OUTSIDE has no entry.
const AFX_MSGMAP* CTestDlg::GetThisMessageMap() {
    static const AFX_MSGMAP map{CDialog::GetThisMessageMap(),
                                {
                                    ON_WM_SYSCOMMAND(&CTestDlg::OnSysCommand),
                                    ON_EN_CHANGE(IDC_FIRST, &CTestDlg::OnFirstChanged),
                                    ON_BN_CLICKED(IDC_PUSH, &CTestDlg::OnPush),
                                    ON_STN_CLICKED(IDC_LABEL, &CTestDlg::OnLabel),
                                    ON_BN_CLICKED(IDC_R1, &CTestDlg::OnRadio),
                                    ON_BN_CLICKED(IDC_R2, &CTestDlg::OnRadio),
                                    ON_BN_CLICKED(IDC_R3, &CTestDlg::OnRadio),
                                }};
    return &map;
}

void CTestDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_R1, m_nChoice);
    DDX_Text(pDX, IDC_FIRST, m_nFirst);
    DDX_Text(pDX, IDC_SECOND, m_nSecond);
    DDX_Text(pDX, IDC_WIDE, m_nWide);
    DDX_Text(pDX, IDC_LABEL, m_strLabel);
    // The template has no control IDC_MISSING, so this exchange names one the dialog lacks;
    // m_nSecond merely lends it a variable.
    if (m_bNameMissingControl) DDX_Text(pDX, IDC_MISSING, m_nSecond);
    // Comes last, after the calls for the fields above.
    if (m_onExchange) m_onExchange(pDX);
}

// The id is stored first, so it is already set while Default() handles the command.
void CTestDlg::OnSysCommand(UINT id, LPARAM) {
    m_nLastSysCommand = id;
    Default();
}
