/*
 * Reads a file through a single descriptor: type and size are checked on the opened file itself,
 * so a path that is replaced meanwhile cannot change what was checked. The caller passes `failure`
 * in empty, since a message already there makes a successful read return nothing.
 */
#include "help_viewer/help_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace {
QString Why(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
}  // namespace

QByteArray ReadHelpFile(const QByteArray& path, QString& failure) {
    // Not blocking, so that opening a FIFO does not wait for a writer.
    const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure = Why(errno);
        return {};
    }
    QByteArray text;
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        // Taken before close(), which may overwrite errno.
        failure = Why(errno);
    } else if (!S_ISREG(status.st_mode)) {
        failure = QCoreApplication::translate("HelpViewer", "it is not a regular file");
    } else if (std::size_t(status.st_size) > kLargestHelpFile) {
        failure = QCoreApplication::translate("HelpViewer", "it is larger than %1 MiB")
                      .arg(kLargestHelpFile / (1024 * 1024));
    } else {
        // One byte more than the bound, to see a file that grew past it since fstat.
        text.resize(qsizetype(kLargestHelpFile) + 1);
        qsizetype done = 0;
        // read() may give fewer bytes than asked, so `done` moves on by what came and the loop
        // asks for the rest.
        while (done < text.size()) {
            const ssize_t got = read(fd, text.data() + done, std::size_t(text.size() - done));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                failure = Why(errno);
                break;
            }
            // End of file, also reached early when the file shrank after fstat.
            if (got == 0) break;
            done += got;
        }
        text.resize(done);
        if (failure.isEmpty() && std::size_t(done) > kLargestHelpFile) {
            failure = QCoreApplication::translate("HelpViewer", "it is larger than %1 MiB")
                          .arg(kLargestHelpFile / (1024 * 1024));
        }
        if (!failure.isEmpty()) text.clear();
    }
    close(fd);
    return text;
}
