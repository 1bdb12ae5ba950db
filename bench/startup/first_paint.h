#pragma once

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <string>

// Watches a display for the first drawing into any window: the X server's Damage extension
// reports it on the root window, whose damage includes its children's.
class FirstPaintWatch {
public:
    explicit FirstPaintWatch(const std::string& display);
    ~FirstPaintWatch();
    FirstPaintWatch(const FirstPaintWatch&) = delete;
    FirstPaintWatch& operator=(const FirstPaintWatch&) = delete;

    bool Ready() const { return m_damage != 0; }
    // Forgets what was drawn so far, once every window of the last program is gone.
    bool Arm(int timeoutMs);
    // Whether something was drawn within the time, and before the process behind the pidfd
    // ended.
    bool Wait(int timeoutMs, int processFd);

private:
    // Handles the events that arrive within the time; true once `done` holds, false when it
    // does not in time or `endedFd` becomes readable first.
    template <typename Done>
    bool Pump(int timeoutMs, Done done, int endedFd = -1);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_damage_damage_t m_damage = 0;
    std::uint8_t m_damageNotify = 0;
    bool m_drawn = false;
    int m_mappedWindows = 0;
};
