#pragma once

#include "platform/win_app.h"

// Vorl's application object: one run of the main dialog between reading and storing its
// settings.
class CVorlApp : public CWinApp {
public:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

    BOOL InitInstance() override;
};
