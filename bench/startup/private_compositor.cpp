/*
 * Starts sway in a fresh temporary folder and polls that folder until the server's sockets appear.
 * The folder holds the config, the log and, as XDG_RUNTIME_DIR, the sockets, so a socket found
 * there belongs to this server. A failure at any step leaves Socket() empty. The destructor ends
 * the process and waits for it before it removes the folder under it.
 */
#include "bench/startup/private_compositor.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {
constexpr auto kStartTimeout = std::chrono::seconds(30);

// The path of a socket in the folder whose name starts so; the lock files beside are none.
std::string SocketIn(const std::string& folder, const std::string& start) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_socket(error) && entry.path().filename().string().starts_with(start))
            return entry.path().string();
    }
    return {};
}
}  // namespace

PrivateCompositor::PrivateCompositor() {
    std::string folder =
        (std::filesystem::temp_directory_path() / "vorl-compositor-XXXXXX").string();
    if (!mkdtemp(folder.data())) return;
    m_folder = folder;
    const std::string config = m_folder + "/config";
    std::ofstream(config) << "output HEADLESS-1 resolution 1280x1024\n";
    std::vector<std::string> variables = {"WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1",
                                          "WLR_RENDERER=pixman", "XDG_RUNTIME_DIR=" + m_folder};
    // The environment is built from nothing, so the caller's display variables do not reach sway.
    // PATH is still needed: unshare looks up sway with it.
    if (const char* path = std::getenv("PATH")) variables.push_back(std::string("PATH=") + path);
    // Pointers are taken only once the list of strings is complete, since growing it could move
    // them.
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::vector<const char*> argv = {"sway", "-c", config.c_str(), nullptr};
    // This gives "unshare --user sway -c <config>". Unshare replaces itself with sway, so m_server
    // is sway's own pid.
    if (geteuid() == 0) argv.insert(argv.begin(), {"unshare", "--user"});
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (m_folder + "/log").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int failed = posix_spawnp(&m_server, argv[0], &actions, nullptr,
                                    const_cast<char**>(argv.data()), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        m_server = -1;
        return;
    }
    // Sway makes its IPC socket after the Wayland one, once it is ready for clients.
    const auto end = std::chrono::steady_clock::now() + kStartTimeout;
    // When the time runs out m_server stays set, so that the destructor still ends the process.
    while (std::chrono::steady_clock::now() < end) {
        // Zero means that it still runs. Otherwise it has ended and been reaped, and m_server must
        // not keep a pid that the system may give to another process.
        if (waitpid(m_server, nullptr, WNOHANG) != 0) {
            m_server = -1;
            return;
        }
        m_ipcSocket = SocketIn(m_folder, "sway-ipc.");
        if (!m_ipcSocket.empty()) {
            m_socket = SocketIn(m_folder, "wayland-");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

PrivateCompositor::~PrivateCompositor() {
    if (m_server > 0) {
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
    }
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
}
