#pragma once

// Sees a program's window drawn for the first time, on the display that the watch looks at.
class DrawWatch {
public:
    virtual ~DrawWatch() = default;
    // Forgets what was drawn so far, once every window of the last program is gone.
    virtual bool Arm(int timeoutMs) = 0;
    // Whether something was drawn within the time, and before the process behind the pidfd
    // ended.
    virtual bool Wait(int timeoutMs, int processFd) = 0;
};
