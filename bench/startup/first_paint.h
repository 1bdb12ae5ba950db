#pragma once

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <string>

#include "bench/startup/draw_watch.h"

// Watches a display for the first drawing into any window: the X server's Damage extension
// reports it on the root window, whose damage includes its children's.
class FirstPaintWatch : public DrawWatch {
public:
    explicit FirstPaintWatch(const std::string& display);
    ~FirstPaintWatch();
    FirstPaintWatch(const FirstPaintWatch&) = delete;
    FirstPaintWatch& operator=(const FirstPaintWatch&) = delete;

    bool Ready() const { return m_damage != 0; }
    bool Arm(int timeoutMs) override;
    bool Wait(int timeoutMs, int processFd) override;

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
