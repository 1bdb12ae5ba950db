#pragma once

#include <vector>

#include "platform/base/types.h"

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

struct ControlTemplate {
    UINT id;
    ControlKind kind;
    const char* text = "";  // UTF-8; '&' marks the mnemonic of buttons
    int x = 0, y = 0, cx = 0, cy = 0;
    unsigned flags = 0;
    // For screen readers: a fixed name, or, on a fixed text or a frame, the control it is the
    // label of; a frame that names a radio button names its group.
    const char* accessibleName = nullptr;
    UINT labelForControl = 0;

    // A template row reads as what it sets: Edit(IDC_COUNT).At(85, 25).Size(45, 12)...
    constexpr ControlTemplate At(int left, int top) const {
        ControlTemplate row = *this;
        row.x = left;
        row.y = top;
        return row;
    }
    constexpr ControlTemplate Size(int width, int height) const {
        ControlTemplate row = *this;
        row.cx = width;
        row.cy = height;
        return row;
    }
    constexpr ControlTemplate Flags(unsigned value) const {
        ControlTemplate row = *this;
        row.flags = value;
        return row;
    }
    constexpr ControlTemplate Label(const char* name) const {
        ControlTemplate row = *this;
        row.accessibleName = name;
        return row;
    }
    constexpr ControlTemplate LabelFor(UINT control) const {
        ControlTemplate row = *this;
        row.labelForControl = control;
        return row;
    }
};

// The rows of a template, one builder for each kind of control.
namespace tmpl {
constexpr ControlTemplate PushButton(UINT id, const char* text) {
    return {.id = id, .kind = ControlKind::PushButton, .text = text};
}
constexpr ControlTemplate DefPushButton(UINT id, const char* text) {
    return {.id = id, .kind = ControlKind::DefPushButton, .text = text};
}
constexpr ControlTemplate RadioButton(UINT id, const char* text) {
    return {.id = id, .kind = ControlKind::AutoRadioButton, .text = text};
}
constexpr ControlTemplate Edit(UINT id) {
    return {.id = id, .kind = ControlKind::Edit};
}
constexpr ControlTemplate GroupBox(const char* text) {
    return {.id = IDC_STATIC, .kind = ControlKind::GroupBox, .text = text};
}
constexpr ControlTemplate Static(UINT id, const char* text) {
    return {.id = id, .kind = ControlKind::Static, .text = text};
}
constexpr ControlTemplate Icon(const char* resource) {
    return {.id = IDC_STATIC, .kind = ControlKind::Icon, .text = resource};
}
}  // namespace tmpl

// A dialog opens centred on its owner, or on the screen when it has none.
struct DialogTemplate {
    const char* caption;
    int cx, cy;  // the client area
    unsigned flags;
    const char* fontFace;
    int pointSize;
    std::vector<ControlTemplate> controls;
};
