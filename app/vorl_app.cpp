#include "app/vorl_app.h"

#include "dialogs/vorl_dlg.h"
#include "platform/settings/profile.h"

namespace {
constexpr const char* kSection = "ZERURE";
}  // namespace

const AFX_MSGMAP* CVorlApp::GetThisMessageMap() {
    static const AFX_MSGMAP map{CWinApp::GetThisMessageMap(),
                                {ON_COMMAND(ID_HELP, &CWinApp::OnHelp)}};
    return &map;
}

BOOL CVorlApp::InitInstance() {
    m_pszProfileName = "vorl.ini";

    CVorlDlg dlg;
    m_pMainWnd = &dlg;

    dlg.m_nDieType = GetProfileInt(kSection, "zerure", 1);
    dlg.m_nCount = GetProfileInt(kSection, "nhod", 1);
    // The bounds hold 64 bits, as the fields do: a range the user typed comes back as it was.
    dlg.m_nFrom = GetProfileInt64(kSection, "od", 1);
    dlg.m_nTo = GetProfileInt64(kSection, "do", 6);

    dlg.DoModal();

    {
        // One update for the four keys, so that copies of Vorl closing at once never leave a
        // file that mixes their runs.
        ProfileBatch store;
        WriteProfileInt(kSection, "zerure", dlg.m_nDieType);
        WriteProfileInt(kSection, "nhod", dlg.m_nCount);
        WriteProfileInt64(kSection, "od", dlg.m_nFrom);
        WriteProfileInt64(kSection, "do", dlg.m_nTo);
        m_bSettingsStored = store.Commit();
    }

    // A dialog that never got a window never cleared its registration.
    m_pMainWnd = nullptr;
    return FALSE;
}

int CVorlApp::ExitInstance() {
    return m_bSettingsStored ? 0 : 1;
}
