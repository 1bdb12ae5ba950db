#pragma once

#include <QtGlobal>

// The display gone during a run (the X server ended, the connection killed, the compositor
// crashed): Qt says so in a warning and then ends the process at once, with no event and no way
// back into the program (exit on X11, _exit on Wayland). That warning is the last moment at which
// the run can keep what it would keep when it ends.
//
// Installs a message handler that passes every message on to `forward` and, on that warning,
// ends the process with the status that `endRun` gives.
void EndTheRunWhenTheDisplayIsLost(QtMessageHandler forward, int (*endRun)());
