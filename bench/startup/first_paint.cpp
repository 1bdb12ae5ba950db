/*
 * Turns the X server's events into two facts, whether something was drawn and how many windows are
 * mapped, which Pump updates for both Arm and Wait. Arm has to come before the program starts and
 * Wait after, because Arm clears the flag that Wait looks at. The constructor subscribes to the
 * events, and Ready() must hold before either is called.
 */
#include "bench/startup/first_paint.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {
// One round trip: every event the server sent before it has arrived once it returns.
void RoundTrip(xcb_connection_t* connection) {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
}  // namespace

FirstPaintWatch::FirstPaintWatch(const std::string& display) {
    m_connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(m_connection)) return;
    const xcb_query_extension_reply_t* damage =
        xcb_get_extension_data(m_connection, &xcb_damage_id);
    if (!damage || !damage->present) return;
    std::free(xcb_damage_query_version_reply(
        m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
    m_damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
    const xcb_damage_damage_t damageId = xcb_generate_id(m_connection);
    // At this level the server reports only when the damage goes from empty to not empty, then
    // stays silent until it is subtracted, as Arm does.
    xcb_damage_create(m_connection, damageId, m_root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    RoundTrip(m_connection);
    // Set last, so that a failure at an earlier step leaves it 0 and Ready() false.
    if (!xcb_connection_has_error(m_connection)) m_damage = damageId;
}

FirstPaintWatch::~FirstPaintWatch() {
    xcb_disconnect(m_connection);
}

template <typename Done>
bool FirstPaintWatch::Pump(int timeoutMs, Done done, int endedFd) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        while (xcb_generic_event_t* raw = xcb_poll_for_event(m_connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, std::free);
            // The top bit only marks events that another client sent.
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY) ++m_mappedWindows;
            if (type == XCB_UNMAP_NOTIFY) --m_mappedWindows;
            if (type == m_damageNotify) m_drawn = true;
        }
        if (done()) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(m_connection)) return false;
        pollfd wait[] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {endedFd, POLLIN, 0}};
        // The cast rounds down: with 4.7 ms left, poll gets 5, not 4, and does not wake short of
        // the end. Without an endedFd the second entry is not polled and its revents stays 0.
        poll(wait, endedFd < 0 ? 1 : 2, int(left.count()) + 1);
        if (wait[1].revents) return false;
    }
}

bool FirstPaintWatch::Arm(int timeoutMs) {
    if (!Pump(timeoutMs, [this] { return m_mappedWindows == 0; })) return false;
    // The order matters: subtracting lets the next drawing report again, the round trip fetches
    // reports sent before that, and Pump reads them, so that the flag is cleared after the last
    // stale one.
    xcb_damage_subtract(m_connection, m_damage, XCB_NONE, XCB_NONE);
    RoundTrip(m_connection);
    Pump(0, [] { return true; });
    m_drawn = false;
    return true;
}

bool FirstPaintWatch::Wait(int timeoutMs, int processFd) {
    return Pump(
        timeoutMs, [this] { return m_drawn; }, processFd);
}
