#pragma once

#include "app/vorl_settings.h"
#include "dialogs/vorl_dlg.h"

// The main dialog with what start-up reads from a missing settings file.
class CFirstRunDlg : public CVorlDlg {
public:
    CFirstRunDlg() {
        for (const VorlSetting& setting : kVorlSettings)
            std::visit([this](const auto& one) { this->*one.field = one.missing; }, setting);
    }
};
