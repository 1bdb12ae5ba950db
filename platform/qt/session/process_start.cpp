#include "platform/qt/session/process_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

void PrepareProcess() {
    // Started with a stream closed, the next file opened would take its number, and a line
    // meant for stderr would go into the X connection or the settings file. Opened in order,
    // /dev/null takes the number that is free.
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
        // Without /dev/null there is nothing better to give the stream; the number stays free.
        if (open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY) != stream) break;
    }
    // A stderr that nobody reads, or a file size limit, would end the run with its settings
    // unstored; as errors, the writes that meet them report them.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}
