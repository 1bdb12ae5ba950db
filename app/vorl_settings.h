#pragma once

#include <cstdint>

#include "dialogs/vorl_dlg.h"

// What Vorl keeps between runs, in the order it is read and stored: each key of the section, the
// value a missing key gives, and the dialog field it fills, 32 or 64 bits wide. The bounds hold
// 64 bits, as their fields do, so that a range the user typed comes back as it was.
struct VorlSetting {
    const char* key;
    std::int64_t missing;
    int CVorlDlg::*narrowField;         // a 32-bit field, or nullptr
    std::int64_t CVorlDlg::*wideField;  // a 64-bit field, or nullptr
};

inline constexpr const char* kVorlSettingsSection = "ZERURE";

inline constexpr VorlSetting kVorlSettings[] = {
    {"zerure", 1, &CVorlDlg::m_nDieType, nullptr},
    {"nhod", 1, &CVorlDlg::m_nCount, nullptr},
    {"od", 1, nullptr, &CVorlDlg::m_nFrom},
    {"do", 6, nullptr, &CVorlDlg::m_nTo},
};
