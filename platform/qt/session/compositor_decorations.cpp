#include "platform/qt/session/compositor_decorations.h"

#include <wayland-client.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstring>

namespace {
// Whether the compositor offers to draw the title bars: it announces xdg-decoration.
bool CompositorDrawsTitleBars() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return false;
    bool offered = false;
    static const wl_registry_listener listener = {
        [](void* offeredFlag, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                *static_cast<bool*>(offeredFlag) = true;
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry* registry = wl_display_get_registry(display);
    const bool answered = registry &&
                          wl_registry_add_listener(registry, &listener, &offered) == 0 &&
                          wl_display_roundtrip(display) >= 0;
    if (registry) wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered && offered;
}

}  // namespace

bool QtWillUseWayland() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Qt tries the platforms in the order given.
    if (!platform.isEmpty()) return platform.startsWith("wayland");
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
}

void ChooseHowTitleBarsAreDrawn() {
    // A connection handed over in WAYLAND_SOCKET can be taken only once, and it is Qt's.
    if (qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION") ||
        qEnvironmentVariableIsSet("WAYLAND_SOCKET") || !QtWillUseWayland())
        return;
    if (CompositorDrawsTitleBars())
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    else if (!qEnvironmentVariableIsEmpty("DISPLAY") &&
             qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}
