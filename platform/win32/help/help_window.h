#pragma once

#include <string>

#include "platform/base/types.h"

// Vorl's own help window, one for the run: it shows the topic of `context` in the help file and
// comes to the front with the next one asked for. What it cannot read, it says in its text;
// false when the window cannot be made.
bool ShowHelpTopic(const std::wstring& helpFile, UINT context, HWND over);

// Closes the window, if it is open.
void CloseHelpWindow();
