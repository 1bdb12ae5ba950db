#pragma once

#include <vector>

#include "platform/types.h"

// A dialog layout as data. Positions and sizes are in dialog units of the template's font;
// controls are listed in window order, which is also the tab order and bounds radio groups.

inline constexpr UINT IDC_STATIC = 0xFFFF;

enum class ControlKind {
    PushButton,
    DefPushButton,
    AutoRadioButton,
    Edit,  // single line, with border; scrolls its text sideways
    GroupBox,
    Static,  // fixed text, left-aligned
    Icon,    // text "#<icon id>"
};

enum ControlFlags : unsigned {
    WS_GROUP = 1u << 0,
    WS_TABSTOP = 1u << 1,
    SS_NOTIFY = 1u << 2,    // a fixed text that reports clicks
    ES_NUMBER = 1u << 3,    // typing accepts digits only
    ES_READONLY = 1u << 4,  // selectable and copyable, not changeable
};

struct ControlTemplate {
    UINT id;
    ControlKind kind;
    const char* text;  // UTF-8; '&' marks the mnemonic of buttons
    int x, y, cx, cy;
    unsigned flags;
    // For screen readers: a fixed name, or, on a fixed text, the control its text names.
    const char* accessibleName = nullptr;
    UINT namesControl = 0;
};

enum DialogFlags : unsigned {
    WS_MINIMIZEBOX = 1u << 0,
    WS_EX_APPWINDOW = 1u << 1,  // a task-bar entry of its own
};

// A dialog opens centred on its owner, or on the screen when it has none.
struct DialogTemplate {
    const char* caption;
    int cx, cy;  // the client area
    unsigned flags;
    const char* fontFace;
    int pointSize;
    std::vector<ControlTemplate> controls;
};
