#pragma once

// On Windows the vocabulary is Windows' own; windows_names.h checks that its values are these.
#ifdef _WIN32
#include "platform/base/windows_names.h"
#else
#include <cstdint>

// The integer vocabulary of the dialog framework: message and notification codes, command ids,
// flags. The values are the classic ones, so that ids in templates and message maps read as usual.

using UINT = unsigned int;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

constexpr WPARAM MAKEWPARAM(UINT low, UINT high) {
    return WPARAM((high & 0xFFFF) << 16 | (low & 0xFFFF));
}
constexpr UINT LOWORD(WPARAM value) {
    return UINT(value & 0xFFFF);
}
constexpr UINT HIWORD(WPARAM value) {
    return UINT(value >> 16 & 0xFFFF);
}

// Messages.
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;

// Control notifications, carried in the high word of a WM_COMMAND's wParam.
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT STN_CLICKED = 0;
inline constexpr UINT EN_CHANGE = 0x0300;

// Command ids.
inline constexpr UINT IDOK = 1;
inline constexpr UINT IDCANCEL = 2;
inline constexpr UINT ID_HELP = 0xE146;
inline constexpr UINT kFirstAppCommand = 0x8000;  // commands a dialog leaves go on to the app
inline constexpr UINT kLastAppCommand = 0xEFFF;

// System commands.
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_CLOSE = 0xF060;

// Menu item flags.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// Accessibility events.
inline constexpr UINT EVENT_OBJECT_LIVEREGIONCHANGED = 0x8019;

// Window icons.
inline constexpr int ICON_SMALL = 0;
inline constexpr int ICON_BIG = 1;

// The styles the templates use.
inline constexpr unsigned WS_GROUP = 0x00020000;
inline constexpr unsigned WS_TABSTOP = 0x00010000;
inline constexpr unsigned WS_MINIMIZEBOX = 0x00020000;
inline constexpr unsigned WS_EX_APPWINDOW = 0x00040000;  // a task-bar entry of its own
inline constexpr unsigned SS_NOTIFY = 0x0100;            // a fixed text that reports clicks
inline constexpr unsigned ES_NUMBER = 0x2000;            // typing accepts digits only
inline constexpr unsigned ES_READONLY = 0x0800;          // selectable and copyable, not changeable
#endif
