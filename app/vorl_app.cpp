#include "app/vorl_app.h"

#include <variant>
#include <vector>

#include "app/vorl_settings.h"
#include "dialogs/vorl_dlg.h"

namespace {
int Read(CWinApp& app, const Setting<int>& setting) {
    return app.GetProfileInt(kVorlSettingsSection, setting.key, setting.missing);
}
std::int64_t Read(CWinApp& app, const Setting<std::int64_t>& setting) {
    return app.GetProfileInt64(kVorlSettingsSection, setting.key, setting.missing);
}
}  // namespace

const AFX_MSGMAP* CVorlApp::GetThisMessageMap() {
    static const AFX_MSGMAP map{CWinApp::GetThisMessageMap(),
                                {ON_COMMAND(ID_HELP, &CWinApp::OnHelp)}};
    return &map;
}

BOOL CVorlApp::InitInstance() {
    m_strProfileName = "vorl.ini";

    CVorlDlg dlg;
    m_pMainWnd = &dlg;

    for (const VorlSetting& setting : kVorlSettings)
        std::visit([&](const auto& one) { dlg.*one.field = Read(*this, one); }, setting);

    dlg.DoModal();
    StoreSettings(dlg);
    return FALSE;
}

void CVorlApp::StoreSettings(const CVorlDlg& dlg) {
    // One update for the four keys, so that copies of Vorl closing at once never leave a file
    // that mixes their runs.
    std::vector<ProfileInt> values;
    for (const VorlSetting& setting : kVorlSettings) {
        std::visit([&](const auto& one) { values.push_back({one.key, dlg.*one.field}); }, setting);
    }
    m_bSettingsStored = WriteProfileInts(kVorlSettingsSection, values);
}

void CVorlApp::OnRunCutShort() {
    // The main window is the dialog from just before it runs until its values are stored.
    if (m_pMainWnd) StoreSettings(*static_cast<const CVorlDlg*>(m_pMainWnd));
}

int CVorlApp::ExitInstance() {
    return m_bSettingsStored ? 0 : 1;
}
