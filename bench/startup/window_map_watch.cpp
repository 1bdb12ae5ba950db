/*
 * Turns sway's stream of IPC messages into one answer: whether a window has appeared since the
 * last Arm(). The constructor connects and subscribes to window events. Pump() then reads the
 * socket into m_received, and Handle() cuts the complete messages out of it and updates m_windows
 * and m_shown. Arm() and Wait() differ mainly in the condition they pump for. Arm() has to come
 * before each start, since it clears the m_shown that the last one left.
 */
#include "bench/startup/window_map_watch.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>

namespace {
// sway's IPC: a magic string, the payload's length and the message's type, then the payload.
constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr std::size_t kHeaderSize = sizeof kMagic + 2 * sizeof(std::uint32_t);
constexpr std::uint32_t kSubscribe = 2;
constexpr std::uint32_t kWindowEvent = 0x80000003;

bool Send(int socket, std::uint32_t type, const std::string& payload) {
    std::string message(kMagic, sizeof kMagic);
    const std::uint32_t length = static_cast<std::uint32_t>(payload.size());
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message.append(reinterpret_cast<const char*>(&type), sizeof type);
    message += payload;
    return write(socket, message.data(), message.size()) == ssize_t(message.size());
}

// The value of "change" in a window event: "new", "close", "focus"...
std::string Change(const std::string& payload) {
    const std::string key = "\"change\"";
    std::size_t at = payload.find(key);
    if (at == std::string::npos) return {};
    // In {"change":"new" the colon is at 9 and the next quote at 10, so the three characters from
    // 11 are returned. Without a colon the inner search gives npos, from where the outer one finds
    // nothing either, so one check serves both.
    at = payload.find('"', payload.find(':', at + key.size()));
    if (at == std::string::npos) return {};
    return payload.substr(at + 1, payload.find('"', at + 1) - at - 1);
}
}  // namespace

WindowMapWatch::WindowMapWatch(const std::string& ipcSocket) {
    sockaddr_un address{};
    // The path needs room for its closing zero. On every early return m_socket stays -1, so
    // Ready() is false.
    if (ipcSocket.size() >= sizeof address.sun_path) return;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, ipcSocket.c_str(), ipcSocket.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return;
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        !Send(socket, kSubscribe, "[\"window\"]")) {
        close(socket);
        return;
    }
    m_socket = socket;
}

WindowMapWatch::~WindowMapWatch() {
    if (m_socket >= 0) close(m_socket);
}

void WindowMapWatch::Handle() {
    while (m_received.size() >= kHeaderSize) {
        std::uint32_t length = 0;
        std::uint32_t type = 0;
        std::memcpy(&length, m_received.data() + sizeof kMagic, sizeof length);
        std::memcpy(&type, m_received.data() + sizeof kMagic + sizeof length, sizeof type);
        // A read may end inside a message; that part stays in m_received until the rest arrives.
        if (m_received.size() < kHeaderSize + length) return;
        if (type == kWindowEvent) {
            const std::string change = Change(m_received.substr(kHeaderSize, length));
            if (change == "new") {
                ++m_windows;
                m_shown = true;
            }
            if (change == "close") --m_windows;
        }
        // Messages of other types are dropped here too, or they would block those behind them.
        m_received.erase(0, kHeaderSize + length);
    }
}

template <typename Done>
bool WindowMapWatch::Pump(int timeoutMs, Done done, int endedFd) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd wait[] = {{m_socket, POLLIN, 0}, {endedFd, POLLIN, 0}};
        // The time left was cut down to whole milliseconds; the one added keeps the poll from
        // ending just short of it.
        poll(wait, endedFd < 0 ? 1 : 2, int(left.count()) + 1);
        if (wait[1].revents) return false;
        if (!wait[0].revents) continue;
        char buffer[4096];
        const ssize_t got = read(m_socket, buffer, sizeof buffer);
        if (got <= 0) return false;
        m_received.append(buffer, std::size_t(got));
        Handle();
    }
    return true;
}

bool WindowMapWatch::Arm(int timeoutMs) {
    // The windows of an earlier start must be gone first, so that the count begins at zero again.
    if (!Pump(timeoutMs, [this] { return m_windows == 0; })) return false;
    m_shown = false;
    return true;
}

bool WindowMapWatch::Wait(int timeoutMs, int processFd) {
    return Pump(
        timeoutMs, [this] { return m_shown; }, processFd);
}
