/*
 * Keeps the dialog's controls and its members in step and throws the dice. A control's message
 * goes through the message map to a handler, which reads the fields with UpdateData(TRUE), changes
 * the members and writes them back with UpdateData(FALSE). Changing the die type or count leads to
 * Recalculate(), while typing a bound switches to range mode. OnThrow() works on the members as
 * those handlers left them.
 */
#include "dialogs/vorl_dlg.h"

#include <ctime>
#include <utility>

#include "dialogs/about_dlg.h"
#include "engine/die_table.h"
#include "engine/throw.h"

CVorlDlg::CVorlDlg(CWnd* pParent)
    : CDialog(IDD_VORL_DIALOG, pParent), m_hIcon(LoadIcon(IDR_MAINFRAME)) {}

const AFX_MSGMAP* CVorlDlg::GetThisMessageMap() {
    // Static, so the pointer returned stays valid and the map is built once; it links to CDialog's
    // map for messages without an entry here.
    static const AFX_MSGMAP map{CDialog::GetThisMessageMap(),
                                {
                                    ON_WM_SYSCOMMAND(&CVorlDlg::OnSysCommand),
                                    ON_BN_CLICKED(IDC_TYPE_D10, &CVorlDlg::OnSettingChanged),
                                    ON_BN_CLICKED(IDC_TYPE_D100, &CVorlDlg::OnSettingChanged),
                                    ON_BN_CLICKED(IDC_TYPE_D4, &CVorlDlg::OnSettingChanged),
                                    ON_BN_CLICKED(IDC_TYPE_D6, &CVorlDlg::OnSettingChanged),
                                    ON_BN_CLICKED(IDC_TYPE_D8, &CVorlDlg::OnSettingChanged),
                                    ON_EN_CHANGE(IDC_COUNT, &CVorlDlg::OnSettingChanged),
                                    ON_BN_CLICKED(IDC_THROW, &CVorlDlg::OnThrow),
                                    ON_STN_CLICKED(IDC_LABEL_D4, &CVorlDlg::OnLabelD4),
                                    ON_STN_CLICKED(IDC_LABEL_D6, &CVorlDlg::OnLabelD6),
                                    ON_STN_CLICKED(IDC_LABEL_D8, &CVorlDlg::OnLabelD8),
                                    ON_STN_CLICKED(IDC_LABEL_D10, &CVorlDlg::OnLabelD10),
                                    ON_STN_CLICKED(IDC_LABEL_D100, &CVorlDlg::OnLabelD100),
                                    ON_EN_CHANGE(IDC_FROM, &CVorlDlg::OnRangeChanged),
                                    ON_EN_CHANGE(IDC_TO, &CVorlDlg::OnRangeChanged),
                                }};
    return &map;
}

// Serves both directions of UpdateData() and moves all ten fields at once, so a member that was
// set but not yet written out is overwritten by the next UpdateData(TRUE).
void CVorlDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_TYPE_D4, m_nDieType);
    DDX_Text(pDX, IDC_TO, m_nTo);
    DDX_Text(pDX, IDC_COUNT, m_nCount);
    DDX_Text(pDX, IDC_RESULT, m_nResult);
    DDX_Text(pDX, IDC_FROM, m_nFrom);
    DDX_Text(pDX, IDC_LABEL_D10, m_strLabel10);
    DDX_Text(pDX, IDC_LABEL_D100, m_strLabel100);
    DDX_Text(pDX, IDC_LABEL_D4, m_strLabel4);
    DDX_Text(pDX, IDC_LABEL_D6, m_strLabel6);
    DDX_Text(pDX, IDC_LABEL_D8, m_strLabel8);
}

BOOL CVorlDlg::OnInitDialog() {
    // A field that cannot be shown has been reported once and ended the dialog.
    if (!CDialog::OnInitDialog()) return FALSE;

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.empty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu.c_str());
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // Unseeded, the generator starts from the same state each time, and every session would throw
    // the same sequence.
    m_random.Seed(static_cast<std::uint32_t>(std::time(nullptr)));

    // The starting values must be in the fields before Recalculate() reads them back.
    UpdateData(FALSE);
    Recalculate();
    return TRUE;
}

void CVorlDlg::Recalculate() {
    // A field that fails has already told the user; the rest goes on with what was read.
    UpdateData(TRUE);
    const auto labels = vorl::LabelTexts(m_nCount);
    m_strLabel4 = labels[0];
    m_strLabel6 = labels[1];
    m_strLabel8 = labels[2];
    m_strLabel10 = labels[3];
    m_strLabel100 = labels[4];
    // Comes after the read, so a bound just read is replaced in die mode and kept in range mode.
    vorl::DeriveRange(m_nDieType, m_nCount, m_nFrom, m_nTo);
    UpdateData(FALSE);
}

void CVorlDlg::OnSysCommand(UINT nID, LPARAM) {
    // The system uses the low four bits of system commands.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        Default();
    }
}

void CVorlDlg::OnSettingChanged() {
    Recalculate();
}

void CVorlDlg::SelectDieType(int dieType) {
    m_nDieType = dieType;
    // Recalculate() begins by reading the radio buttons, so the new type has to be shown first or
    // the old one would come back.
    UpdateData(FALSE);
    Recalculate();
}

void CVorlDlg::OnRangeChanged() {
    // The read takes in the typed bound but also the die type still selected, so range mode is set
    // after it; the write then clears the radio buttons.
    UpdateData(TRUE);
    m_nDieType = vorl::kRangeMode;
    UpdateData(FALSE);
}

void CVorlDlg::OnThrow() {
    if (m_nDieType == vorl::kRangeMode) {
        if (m_nFrom > m_nTo) {
            // Bounds typed as 10 to 3 become 3 to 10, in the fields as well, so ThrowRange() gets
            // them in order.
            std::swap(m_nFrom, m_nTo);
            UpdateData(FALSE);
        }
        m_nResult = vorl::ThrowRange(m_random, m_nFrom, m_nTo);
    } else {
        m_nResult = vorl::ThrowDice(m_random, vorl::GetSides(m_nDieType), m_nCount);
    }
    UpdateData(FALSE);
    // Also a sum equal to the last one is news to someone who cannot see the field.
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, GetDlgItem(IDC_RESULT));
}
