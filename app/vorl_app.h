#pragma once

#include "platform/win_app.h"

class CVorlDlg;

// Vorl's application object: one run of the main dialog between reading and storing its
// settings. The process exits with 0 when the settings were stored, 1 when they were not.
class CVorlApp : public CWinApp {
public:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

    BOOL InitInstance() override;
    int ExitInstance() override;
    // As when the dialog ends: the values it holds are stored.
    void OnRunCutShort() override;

private:
    void StoreSettings(const CVorlDlg& dlg);

    BOOL m_bSettingsStored = FALSE;
};
