#pragma once

#include <cstdint>
#include <variant>

#include "dialogs/vorl_dlg.h"

// One key of what Vorl keeps between runs: the value a missing key gives, and the dialog field it
// fills, of the field's own width.
template <class Value>
struct Setting {
    const char* key;
    Value missing;
    Value CVorlDlg::*field;
};
using VorlSetting = std::variant<Setting<int>, Setting<std::int64_t>>;

inline constexpr const char* kVorlSettingsSection = "ZERURE";

// In the order they are read and stored. The bounds hold 64 bits, as their fields do, so that a
// range the user typed comes back as it was.
inline constexpr VorlSetting kVorlSettings[] = {
    Setting<int>{"zerure", 1, &CVorlDlg::m_nDieType},
    Setting<int>{"nhod", 1, &CVorlDlg::m_nCount},
    Setting<std::int64_t>{"od", 1, &CVorlDlg::m_nFrom},
    Setting<std::int64_t>{"do", 6, &CVorlDlg::m_nTo},
};
