#include "platform/help.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/framework_strings.h"
#include "platform/message_box.h"
#include "platform/qt/session/program_file.h"
#include "platform/qt/session/user_time.h"
#include "platform/text/escaped_line.h"

extern char** environ;

namespace {
constexpr const char* kViewerName = VORL_HELP_VIEWER;  // the help viewer's program, beside ours
// How long the viewer has to end by itself before it is stopped.
constexpr std::chrono::milliseconds kQuitWait(3000);

// The one viewer of this run: its process, the end of its input that is ours, and its file.
// Started as bytes, not through QProcess, so that a path that is not UTF-8 reaches it whole.
struct Viewer {
    pid_t pid = -1;
    int requests = -1;
    std::string file;
};
Viewer g_viewer;

bool Ended(pid_t pid, int options) {
    int status = 0;
    pid_t got;
    while ((got = waitpid(pid, &status, options)) < 0 && errno == EINTR) {
    }
    return got != 0;  // its status, or no such child any more
}

bool ViewerRunning() {
    if (g_viewer.pid < 0) return false;
    if (!Ended(g_viewer.pid, WNOHANG)) return true;
    g_viewer.pid = -1;
    return false;
}

// Sends the request whole; a viewer gone raises no SIGPIPE, only a failure.
bool Send(const std::string& request) {
    std::size_t done = 0;
    while (done < request.size()) {
        const ssize_t sent =
            send(g_viewer.requests, request.data() + done, request.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        done += std::size_t(sent);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Starts the viewer with its input on a socket of ours; 0, or why it could not start.
int Start(const std::string& program, const std::vector<std::string>& arguments, Viewer& viewer) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return errno;
    shutdown(ends[0], SHUT_RD);  // the requests go one way
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (error != 0) {
        close(ends[0]);
        return error;
    }
    viewer.pid = pid;
    viewer.requests = ends[0];
    return 0;
}
}  // namespace

BOOL WinHelp(const char* helpFile, UINT context) {
    if (ViewerRunning() && g_viewer.file == helpFile) {
        // The open viewer comes to the front with the new topic, for the user's press that asked.
        std::string request = std::to_string(context);
        if (const std::uint32_t time = LatestUserInputTime(); time != 0)
            request += ' ' + std::to_string(time);
        if (Send(request + '\n')) return TRUE;
    }
    AfxQuitHelp();
    // The file and the context go as arguments, never through a shell.
    const std::string viewer = FolderOf(ProgramFile()) + '/' + kViewerName;
    std::vector<std::string> arguments{helpFile, std::to_string(context)};
    // The viewer opens centred over the window that asked, as a dialog of ours would.
    if (const QWidget* front = QApplication::activeWindow()) {
        const QRect over = front->frameGeometry();
        arguments.push_back(std::to_string(over.x()) + ',' + std::to_string(over.y()) + ',' +
                            std::to_string(over.width()) + ',' + std::to_string(over.height()));
    }
    if (const int error = Start(viewer, arguments, g_viewer); error != 0) {
        // The user, or whoever helps, learns which program could not start, and why.
        CString text;
        text.LoadString(AFX_IDP_FAILED_TO_LAUNCH_HELP);
        text += '\n' + EscapedLine(viewer + ": " + std::strerror(error));
        AfxMessageBox(text);
        return FALSE;
    }
    g_viewer.file = helpFile;
    return TRUE;
}

void AfxQuitHelp() {
    if (g_viewer.requests >= 0) {
        // The viewer ends when its requests end.
        close(g_viewer.requests);
        g_viewer.requests = -1;
    }
    if (g_viewer.pid < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + kQuitWait;
    while (!Ended(g_viewer.pid, WNOHANG)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(g_viewer.pid, SIGKILL);
            Ended(g_viewer.pid, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    g_viewer = {};
}
