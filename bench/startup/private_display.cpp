#include "bench/startup/private_display.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

extern char** environ;

PrivateDisplay::PrivateDisplay() {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return;
    // The server picks a free display itself and writes its number to the pipe once it listens.
    const std::string fd = std::to_string(pipe_fds[1]);
    const char* argv[] = {"Xvfb",    "-displayfd", fd.c_str(),     "-nolisten", "tcp",
                          "-screen", "0",          "1280x1024x24", "-noreset",  nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    const int failed =
        posix_spawnp(&m_server, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    if (failed) {
        m_server = -1;
        close(pipe_fds[0]);
        return;
    }
    // The server writes the number and the newline apart; closing the pipe between the two
    // would end it.
    std::string number;
    char c = 0;
    while (number.size() < 16 && read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipe_fds[0]);
    int display = -1;
    if (std::sscanf(number.c_str(), "%d", &display) == 1) m_name = ":" + std::to_string(display);
}

PrivateDisplay::~PrivateDisplay() {
    if (m_server <= 0) return;
    kill(m_server, SIGTERM);
    waitpid(m_server, nullptr, 0);
}
