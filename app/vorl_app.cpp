#include "app/vorl_app.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "dialogs/vorl_dlg.h"
#include "platform/settings/profile.h"

namespace {
constexpr const char* kSection = "ZERURE";

// A derived bound can exceed 32 bits; it is derived again at the next start.
int ClampToInt(std::int64_t value) {
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}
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
    dlg.m_nFrom = GetProfileInt(kSection, "od", 1);
    dlg.m_nTo = GetProfileInt(kSection, "do", 6);

    dlg.DoModal();

    {
        // One update for the four keys, so that copies of Vorl closing at once never leave a
        // file that mixes their runs.
        ProfileBatch store;
        WriteProfileInt(kSection, "zerure", dlg.m_nDieType);
        WriteProfileInt(kSection, "nhod", dlg.m_nCount);
        WriteProfileInt(kSection, "od", ClampToInt(dlg.m_nFrom));
        WriteProfileInt(kSection, "do", ClampToInt(dlg.m_nTo));
    }

    // A dialog that never got a window never cleared its registration.
    m_pMainWnd = nullptr;
    return FALSE;
}
