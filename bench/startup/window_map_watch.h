#pragma once

#include <string>

#include "bench/startup/draw_watch.h"

// Watches sway for a window that is shown: a Wayland window is shown when its first drawing
// arrives, and sway reports it then on its IPC socket as a "new" window event.
class WindowMapWatch : public DrawWatch {
public:
    explicit WindowMapWatch(const std::string& ipcSocket);
    ~WindowMapWatch();
    WindowMapWatch(const WindowMapWatch&) = delete;
    WindowMapWatch& operator=(const WindowMapWatch&) = delete;

    bool Ready() const { return m_socket >= 0; }
    bool Arm(int timeoutMs) override;
    bool Wait(int timeoutMs, int processFd) override;

private:
    // Handles the events that arrive within the time; true once `done` holds, false when it
    // does not in time, the socket fails or `endedFd` becomes readable first.
    template <typename Done>
    bool Pump(int timeoutMs, Done done, int endedFd = -1);
    // Takes the complete messages out of what was read so far.
    void Handle();

    int m_socket = -1;
    std::string m_received;
    bool m_shown = false;
    int m_windows = 0;
};
