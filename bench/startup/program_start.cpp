/*
 * Starts a program, waits for its first drawing and ends it, to learn either its time and peak
 * memory or its instruction count. Both measurements arm the watch before the spawn, so that an
 * earlier program's drawing does not count, then wait on the watch and on the child's end
 * together. The child is signalled and reaped whether it drew or not. Its stderr and callgrind's
 * profile go into the environment's folder, so the StartEnvironment must be Ready() and outlive
 * the call.
 */
#include "bench/startup/program_start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/startup/draw_watch.h"

extern char** environ;

namespace {
constexpr int kStartTimeoutMs = 30'000;
// Under callgrind a start is fifty times slower.
constexpr int kCountedStartTimeoutMs = 600'000;

// The "=" makes the prefix cover the whole name. The caller's values are dropped rather than
// overridden because getenv returns the first match and the new ones are appended at the end.
bool Replaced(const char* variable) {
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=",
                             "QT_WAYLAND_DISABLE_WINDOWDECORATION=", "QT_HASH_SEED=",
                             "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR="}) {
        if (std::strncmp(variable, name, std::strlen(name)) == 0) return true;
    }
    return false;
}

// The peak resident memory of a running process, from the kernel's VmHWM.
double PeakRssMb(pid_t process) {
    // The process must not have ended yet: a zombie has no VmHWM line, and the result is then 0.
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel gives kB: "VmHWM: 51200 kB" becomes 50.
        if (line.starts_with("VmHWM:")) return std::atof(line.c_str() + 6) / 1024;
    }
    return 0;
}

std::string StderrFile(const StartEnvironment& environment) {
    return environment.Folder() + "/stderr";
}

// With stderr into the environment's file.
pid_t Spawn(const std::vector<const char*>& argv, const StartEnvironment& environment) {
    pid_t child = -1;
    std::vector<const char*> terminated = argv;
    terminated.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Truncating gives each start an empty file, so that the text read back is from that start
    // alone.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, StderrFile(environment).c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int failed = posix_spawnp(&child, terminated[0], &actions, nullptr,
                                    const_cast<char**>(terminated.data()), environment.Variables());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : child;
}

// Whether the child draws within the time, and before it ends.
bool DrawsInTime(pid_t child, DrawWatch& watch, int timeoutMs) {
    // Through syscall(): bookworm's first <sys/pidfd.h> declares pidfd_open without C linkage.
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    // The pidfd becomes readable when the child ends. If it could not be opened it is -1, and
    // FirstPaintWatch then waits for drawing or the timeout alone.
    const bool drawn = watch.Wait(timeoutMs, ended);
    if (ended >= 0) close(ended);
    return drawn;
}

void End(pid_t child, int signal) {
    // Until waitpid reaps it, even a child that has already ended keeps its pid, so the signal
    // cannot hit another process.
    kill(child, signal);
    waitpid(child, nullptr, 0);
}
}  // namespace

StartEnvironment::StartEnvironment(const std::vector<std::string>& display) {
    std::string folder = (std::filesystem::temp_directory_path() / "vorl-startup-XXXXXX").string();
    if (!mkdtemp(folder.data())) return;
    // Only the owner may have access to a runtime folder; Qt warns on stderr about other
    // permissions.
    if (mkdir((folder + "/runtime").c_str(), 0700) != 0) {
        std::filesystem::remove_all(folder);
        return;
    }
    m_folder = folder;
    for (char** variable = environ; *variable; ++variable) {
        if (!Replaced(*variable)) m_variables.emplace_back(*variable);
    }
    m_variables.insert(m_variables.end(), display.begin(), display.end());
    m_variables.push_back("QT_HASH_SEED=0");
    m_variables.push_back("XDG_CONFIG_HOME=" + m_folder + "/config");
    m_variables.push_back("XDG_RUNTIME_DIR=" + m_folder + "/runtime");
    // Taken after the last push_back, since growing the list could move the strings. It must not
    // change from here on.
    for (std::string& variable : m_variables) m_pointers.push_back(variable.data());
    m_pointers.push_back(nullptr);
}

StartEnvironment::~StartEnvironment() {
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
}

char** StartEnvironment::Variables() const {
    // Ends with a null pointer only when Ready(); otherwise the list is empty.
    return const_cast<char**>(m_pointers.data());
}

std::optional<StartFigures> StartOnce(const char* program, const StartEnvironment& environment,
                                      DrawWatch& watch) {
    if (!watch.Arm(kStartTimeoutMs)) return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = Spawn({program}, environment);
    if (child < 0) return std::nullopt;
    const bool drawn = DrawsInTime(child, watch, kStartTimeoutMs);
    // Taken before /proc is read, so that the reading is not timed. The memory in turn has to be
    // read before the kill.
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const double peakRssMb = PeakRssMb(child);
    End(child, SIGKILL);
    if (!drawn) return std::nullopt;
    std::ifstream said(StderrFile(environment));
    std::stringstream text;
    text << said.rdbuf();
    return StartFigures{took.count(), peakRssMb, text.str()};
}

long long InstructionsToFirstPaint(const char* program, const StartEnvironment& environment,
                                   DrawWatch& watch) {
    if (!watch.Arm(kStartTimeoutMs)) return -1;
    // One file a process: what the program forks (D-Bus's autolaunch, say) writes its own.
    const std::string output = "--callgrind-out-file=" + environment.Folder() + "/callgrind.%p";
    // Valgrind's launcher replaces itself with the tool, so the pid spawned here is the one that
    // %p puts in the file name.
    const pid_t child =
        Spawn({"valgrind", "--tool=callgrind", "-q", output.c_str(), program}, environment);
    if (child < 0) return -1;
    const bool drawn = DrawsInTime(child, watch, kCountedStartTimeoutMs);
    // A signal that neither program handles ends it with callgrind's totals written.
    End(child, SIGUSR2);
    long long instructions = -1;
    const std::string profile = environment.Folder() + "/callgrind." + std::to_string(child);
    std::ifstream counts(profile);
    std::string line;
    // The last matching line wins: "totals: 812345678" gives 812345678. Without a drawing or a
    // file the result stays -1.
    while (drawn && std::getline(counts, line)) {
        if (line.starts_with("totals:") || line.starts_with("summary:"))
            instructions = std::atoll(line.c_str() + line.find(':') + 1);
    }
    return instructions;
}
