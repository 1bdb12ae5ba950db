/*
 * Holds the application object's defaults: registration, start and end, whole-number settings and
 * help. A program overrides InitInstance and ExitInstance to do its work. The settings calls add
 * m_strProfileName to each request, so that name must be set before the first of them.
 */
#include "platform/win_app.h"

#include <string>

#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/settings/profile.h"

CWinApp::CWinApp() {
    AfxRegisterApp(this);
}
CWinApp::~CWinApp() {
    // Clears the registration only if it is still this object's, so another one registered since
    // stays.
    if (AfxGetAppServices() == this) AfxRegisterApp(nullptr);
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}
int CWinApp::ExitInstance() {
    return 0;
}
void CWinApp::OnRunCutShort() {}

int CWinApp::GetProfileInt(const char* section, const char* key, int defaultValue) {
    return GetPrivateProfileInt(section, key, defaultValue, m_strProfileName.c_str());
}

std::int64_t CWinApp::GetProfileInt64(const char* section, const char* key,
                                      std::int64_t defaultValue) {
    return GetPrivateProfileInt64(section, key, defaultValue, m_strProfileName.c_str());
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* key, int value) {
    return WriteProfileInts(section, {{key, value}});
}

BOOL CWinApp::WriteProfileInts(const char* section, const std::vector<ProfileInt>& values) {
    // All values go down in one call; a single value takes the same way as a list of one.
    std::vector<ProfileWrite> writes;
    for (const ProfileInt& value : values)
        writes.push_back({section, value.key, std::to_string(value.value)});
    return WritePrivateProfileStrings(writes, m_strProfileName.c_str());
}

void CWinApp::OnHelp() {
    const CDialog* focused = CDialog::GetActiveDialog();
    // The topic is chosen by the active dialog's template id, so without a dialog there is none to
    // show.
    if (!focused) return;
    WinHelp(m_strHelpFilePath.c_str(), kHelpContextBase + focused->GetTemplateId());
}

CWinApp* AfxGetApp() {
    // Only an application object registers itself.
    return static_cast<CWinApp*>(AfxGetAppServices());
}
