#pragma once

#include <cstdint>

// The time of the user's latest key or button press, as the display server stamped it; 0 before
// any. On X11 a window manager lets another window come forward only for a request that
// carries the time of the user's action, so the help viewer is handed the time of the F1 that
// asked for it. Call NoteUserInputTimes once the application exists.
void NoteUserInputTimes();
std::uint32_t LatestUserInputTime();
