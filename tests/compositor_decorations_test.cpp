// Whether Qt is told to leave the title bars to the compositor (only a Wayland compositor that
// offers xdg-decoration) or to use X instead (one that offers none, with an X server at hand),
// and only where Qt is going to use Wayland and the user chose nothing.
// The compositor here is a stand-in that announces the globals a case gives it and counts the
// clients that connect.

#include "platform/qt/session/compositor_decorations.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wayland-server-core.h>

#include <QTemporaryDir>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Calls ChooseHowTitleBarsAreDrawn against a live Wayland server inside the test process, then
// compares the environment it leaves, and the connections it made, with what each case expects.
// The server comes first, because its constructor points XDG_RUNTIME_DIR at a fresh folder;
// Prepare then sets the remaining variables, and the call follows. The environment belongs to the
// whole process, so whatever one case or call leaves there lasts until Prepare clears it. The
// server runs on a second thread, since the test thread is busy inside the call while the answers
// are needed.
constexpr const char* kVariable = "QT_WAYLAND_DISABLE_WINDOWDECORATION";

// A Wayland server on "wayland-0" in its own runtime folder, answering on a thread of its own.
class StandInCompositor {
public:
    explicit StandInCompositor(const std::vector<std::string>& globals)
        : m_names(globals), m_interfaces(globals.size()) {
        // libwayland looks up the socket's folder in this variable, so it must be set before the
        // socket is added. The client side finds the same folder through it.
        setenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit().constData(), 1);
        m_display = wl_display_create();
        EXPECT_EQ(wl_display_add_socket(m_display, "wayland-0"), 0);
        for (std::size_t i = 0; i < m_names.size(); ++i) {
            // The interface borrows its name from m_names, and the global keeps the address of
            // this element. Both vectors get their full size in the initializer list and must not
            // grow later. Version 1 with no requests or events is enough for a global that is only
            // announced.
            m_interfaces[i] = wl_interface{m_names[i].c_str(), 1, 0, nullptr, 0, nullptr};
            wl_global_create(m_display, &m_interfaces[i], 1, nullptr,
                             [](wl_client*, void*, uint32_t, uint32_t) {});
        }
        // Runs on the serving thread, during dispatch. The object is found from the address of its
        // m_created member, so it must stay where it was built.
        m_created.notify = [](wl_listener* listener, void*) {
            StandInCompositor* self = wl_container_of(listener, self, m_created);
            ++self->m_clients;
        };
        wl_display_add_client_created_listener(m_display, &m_created);
        // Started last: from here until the join, the display belongs to the serving thread.
        m_thread = std::thread([this] { Serve(); });
    }
    ~StandInCompositor() {
        // Makes m_stop readable, which wakes the poll that has no timeout. The join must come
        // before the display is destroyed, as Serve still uses it.
        eventfd_write(m_stop, 1);
        m_thread.join();
        // A client's hang-up may not have been read yet; the display does not free its clients.
        wl_display_destroy_clients(m_display);
        wl_display_destroy(m_display);
        close(m_stop);
    }
    // Connections accepted so far; a client that hangs up is not subtracted.
    int Clients() const { return m_clients; }

private:
    void Serve() {
        wl_event_loop* loop = wl_display_get_event_loop(m_display);
        pollfd wait[] = {{wl_event_loop_get_fd(loop), POLLIN, 0}, {m_stop, POLLIN, 0}};
        while (true) {
            // Answers queued by the last dispatch go out before the thread sleeps; otherwise a
            // client could wait for them while the server waits for the client.
            wl_display_flush_clients(m_display);
            poll(wait, 2, -1);
            if (wait[1].revents) return;
            // Timeout 0, as poll has already done the waiting.
            wl_event_loop_dispatch(loop, 0);
        }
    }

    QTemporaryDir m_runtime;
    std::vector<std::string> m_names;
    std::vector<wl_interface> m_interfaces;
    wl_display* m_display = nullptr;
    wl_listener m_created{};
    std::atomic<int> m_clients = 0;
    // Initialized before the constructor's body runs, so it exists when the thread starts to poll
    // it.
    int m_stop = eventfd(0, EFD_CLOEXEC);
    std::thread m_thread;
};

// Prepare dereferences the value, so every entry needs one; a variable is kept unset by leaving it
// out.
struct Environment {
    const char* name;
    std::optional<std::string> value;
};

void Prepare(const std::vector<Environment>& variables) {
    for (const char* name : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                             "XDG_SESSION_TYPE", "DISPLAY", kVariable})
        unsetenv(name);
    for (const Environment& variable : variables) setenv(variable.name, variable.value->c_str(), 1);
}

// Keeps an unset variable (nullopt) apart from one set to an empty text.
std::optional<std::string> Variable(const char* name) {
    const char* value = getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}
std::optional<std::string> Decorations() {
    return Variable(kVariable);
}

const std::vector<std::string> kDecorating = {"wl_compositor", "xdg_wm_base",
                                              "zxdg_decoration_manager_v1", "wl_shm"};
// Also four names, so only the missing decoration manager, not the number of globals, sets this
// list apart in kind.
const std::vector<std::string> kNotDecorating = {"wl_compositor", "xdg_wm_base", "wl_shm",
                                                 "zwp_linux_dmabuf_v1"};

// The globals are held by reference and must outlive the case, as the two lists above do. In the
// expected values, nullopt means the variable is unset afterwards.
struct Case {
    const char* what;
    const std::vector<std::string>& globals;
    std::vector<Environment> environment;
    std::optional<std::string> decorations;
    std::optional<std::string> platform;
    int connections;
};

TEST(CompositorDecorations,
     TitleBarsAreTheDesktopsWhereItDrawsThemOrCanThroughXAndTheUserKeepsTheSay) {
    const std::optional<std::string> none;
    // For example, kNotDecorating with DISPLAY ":5" expects one connection, no decoration variable
    // and the platform "xcb;wayland". With QT_QPA_PLATFORM already "wayland", the connection is
    // still made but the platform stays as the user set it. Zero connections means the environment
    // alone settled the matter, or, for "wayland-9", that no such socket exists.
    const std::vector<Case> cases = {
        {"a compositor that draws them",
         kDecorating,
         {{"WAYLAND_DISPLAY", "wayland-0"}},
         "1",
         none,
         1},
        {"a compositor that draws them, and an X server",
         kDecorating,
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":5"}},
         "1",
         none,
         1},
        {"a compositor that draws none, and an X server",
         kNotDecorating,
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":5"}},
         none,
         "xcb;wayland",
         1},
        {"a compositor that draws none, and no X server",
         kNotDecorating,
         {{"WAYLAND_DISPLAY", "wayland-0"}},
         none,
         none,
         1},
        {"a compositor that draws none, and an X display named empty",
         kNotDecorating,
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ""}},
         none,
         none,
         1},
        {"Wayland named first among platforms",
         kDecorating,
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland;xcb"}},
         "1",
         "wayland;xcb",
         1},
        {"Wayland named, on a compositor that draws none, and an X server",
         kNotDecorating,
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":5"}},
         none,
         "wayland",
         1},
        {"a Wayland session with no display named, where Qt takes wayland-0",
         kDecorating,
         {{"XDG_SESSION_TYPE", "wayland"}},
         "1",
         none,
         1},
        {"X named as the platform",
         kDecorating,
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "xcb"}},
         none,
         "xcb",
         0},
        {"X named first among platforms",
         kDecorating,
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "xcb;wayland"}},
         none,
         "xcb;wayland",
         0},
        {"no Wayland session, though a compositor listens",
         kDecorating,
         {{"DISPLAY", ":5"}},
         none,
         none,
         0},
        {"the user wants Qt's",
         kDecorating,
         {{"WAYLAND_DISPLAY", "wayland-0"}, {kVariable, "0"}},
         "0",
         none,
         0},
        {"the user wants none, on a compositor that draws none, with an X server",
         kNotDecorating,
         {{"WAYLAND_DISPLAY", "wayland-0"}, {kVariable, "1"}, {"DISPLAY", ":5"}},
         "1",
         none,
         0},
        {"a display that nobody serves, where X is the way left",
         kDecorating,
         {{"WAYLAND_DISPLAY", "wayland-9"}, {"DISPLAY", ":5"}},
         none,
         "xcb;wayland",
         0},
        {"a display that nobody serves, and no X server",
         kDecorating,
         {{"WAYLAND_DISPLAY", "wayland-9"}},
         none,
         none,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new one for each case, so the count starts at zero.
        const StandInCompositor compositor(c.globals);
        Prepare(c.environment);
        ChooseHowTitleBarsAreDrawn();
        EXPECT_EQ(Decorations(), c.decorations);
        EXPECT_EQ(Variable("QT_QPA_PLATFORM"), c.platform);
        // A client is counted before any of its requests is answered, so a probe that waited for
        // the globals is already in the count.
        EXPECT_EQ(compositor.Clients(), c.connections);
    }
}

TEST(CompositorDecorations, AConnectionHandedOverIsLeftForQt) {
    const StandInCompositor compositor(kDecorating);
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // Qt's end hears nothing from the other, so a probe that took it would not wait for answers.
    ASSERT_EQ(shutdown(pair[1], SHUT_WR), 0);
    const std::string handed = std::to_string(pair[0]);
    // libwayland prefers the descriptor in WAYLAND_SOCKET to the named display, so an ordinary
    // connect would take this one although "wayland-0" is listening.
    Prepare({{"WAYLAND_DISPLAY", "wayland-0"}, {"WAYLAND_SOCKET", handed}});
    ChooseHowTitleBarsAreDrawn();
    // Taking it would have unset the variable, and closed the socket at the end.
    ASSERT_NE(getenv("WAYLAND_SOCKET"), nullptr);
    EXPECT_EQ(std::string(getenv("WAYLAND_SOCKET")), handed);
    // 0 means still open and without FD_CLOEXEC, as socketpair made it; a closed descriptor would
    // give -1.
    EXPECT_EQ(fcntl(pair[0], F_GETFD), 0);
    char nothing = 0;
    // Only this end's sending side was shut down, so it can still receive: a written byte would
    // give 1, a closed peer 0, and silence gives -1.
    EXPECT_EQ(recv(pair[1], &nothing, 1, MSG_DONTWAIT), -1) << "the probe wrote to Qt's socket";
    EXPECT_EQ(Decorations(), std::nullopt);
    EXPECT_EQ(compositor.Clients(), 0);
    close(pair[0]);
    close(pair[1]);
}

}  // namespace
