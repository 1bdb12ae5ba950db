#pragma once

#include "platform/base/types.h"

inline constexpr UINT kHelpContextBase = 0x20000;  // plus the template id of a dialog

// Asks the help viewer (on Linux a program of its own beside ours, on Windows a window of ours)
// for the topic of `context` in the help file. A run has one viewer: while it is open, it comes
// to the front with the new topic. Shows "Failed to launch help." when the viewer cannot be
// started; a missing or unreadable help file is the viewer's to report.
BOOL WinHelp(const char* helpFile, UINT context);

// Closes the viewer, as the program's main window goes.
void AfxQuitHelp();
