/*
 * Shows and raises a window, then asks for its focus with an X11 client message carrying the
 * user's time, falling back on Qt's own activation.
 */
#include "help_viewer/activation.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace {
// _NET_ACTIVE_WINDOW as an application sends it, for the user's action at `time`.
bool AskTheWindowManager(xcb_connection_t* connection, xcb_window_t window, std::uint32_t time) {
    static constexpr char kName[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(kName), kName), nullptr);
    if (!atom) return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom->atom;
    std::free(atom);
    message.data.data32[0] = 1;  // from an application
    message.data.data32[1] = time;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Goes to the root window, where a window manager listens with these masks; the window meant
    // is named inside the message.
    const xcb_void_cookie_t sent = xcb_send_event_checked(
        connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    // Waits for the server's answer: no error means that the event was accepted, not that the
    // window manager acted on it.
    xcb_generic_error_t* error = xcb_request_check(connection, sent);
    std::free(error);
    return !error;
}
}  // namespace

void ActivateForTheUser(QWidget& window, std::optional<std::uint32_t> userTime) {
    window.showNormal();
    window.raise();
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // A userTime of 0 still counts as given; only an empty one skips the request.
    if (userTime && x11 && AskTheWindowManager(x11->connection(), window.winId(), *userTime))
        return;
    window.activateWindow();
}
