#pragma once

#include "platform/types.h"

inline constexpr UINT kHelpContextBase = 0x20000;  // plus the template id of a dialog

// Asks the help viewer, a program of its own beside ours, for the topic of `context` in the help
// file. Shows "Failed to launch help." when the viewer cannot be started; a missing or unreadable
// help file is the viewer's to report.
BOOL WinHelp(const char* helpFile, UINT context);
