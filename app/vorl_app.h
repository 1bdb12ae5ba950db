#pragma once

#include "platform/win_app.h"

// Vorl's application object: one run of the main dialog between reading and storing its
// settings. The process exits with 0 when the settings were stored, 1 when they were not.
class CVorlApp : public CWinApp {
public:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    BOOL m_bSettingsStored = FALSE;
};
