#pragma once

#include <sys/types.h>

#include <string>

// A headless sway of our own, drawing in memory, with no input devices, for as long as the
// object lives. As root, it runs in a user namespace, since sway refuses root.
class PrivateCompositor {
public:
    PrivateCompositor();
    ~PrivateCompositor();
    PrivateCompositor(const PrivateCompositor&) = delete;
    PrivateCompositor& operator=(const PrivateCompositor&) = delete;

    // The path of its Wayland socket, or empty when it did not start.
    const std::string& Socket() const { return m_socket; }
    // The path of its IPC socket.
    const std::string& IpcSocket() const { return m_ipcSocket; }

private:
    pid_t m_server = -1;
    std::string m_folder;
    std::string m_socket;
    std::string m_ipcSocket;
};
