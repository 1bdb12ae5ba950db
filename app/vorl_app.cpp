#include "app/vorl_app.h"

#include "app/vorl_settings.h"
#include "dialogs/vorl_dlg.h"
#include "platform/settings/profile.h"

const AFX_MSGMAP* CVorlApp::GetThisMessageMap() {
    static const AFX_MSGMAP map{CWinApp::GetThisMessageMap(),
                                {ON_COMMAND(ID_HELP, &CWinApp::OnHelp)}};
    return &map;
}

BOOL CVorlApp::InitInstance() {
    m_strProfileName = "vorl.ini";

    CVorlDlg dlg;
    m_pMainWnd = &dlg;

    for (const VorlSetting& setting : kVorlSettings) {
        if (setting.narrowField) {
            dlg.*setting.narrowField =
                GetProfileInt(kVorlSettingsSection, setting.key, int(setting.missing));
        } else {
            dlg.*setting.wideField =
                GetProfileInt64(kVorlSettingsSection, setting.key, setting.missing);
        }
    }

    dlg.DoModal();
    StoreSettings(dlg);

    // A dialog that never got a window never cleared its registration.
    m_pMainWnd = nullptr;
    return FALSE;
}

void CVorlApp::StoreSettings(const CVorlDlg& dlg) {
    // One update for the four keys, so that copies of Vorl closing at once never leave a file
    // that mixes their runs.
    ProfileBatch store;
    for (const VorlSetting& setting : kVorlSettings) {
        if (setting.narrowField) {
            WriteProfileInt(kVorlSettingsSection, setting.key, dlg.*setting.narrowField);
        } else {
            WriteProfileInt64(kVorlSettingsSection, setting.key, dlg.*setting.wideField);
        }
    }
    m_bSettingsStored = store.Commit();
}

void CVorlApp::OnDisplayLost() {
    // The main window is the dialog from just before it runs until its values are stored.
    if (m_pMainWnd) StoreSettings(*static_cast<const CVorlDlg*>(m_pMainWnd));
}

int CVorlApp::ExitInstance() {
    return m_bSettingsStored ? 0 : 1;
}
