#include "platform/settings/settings_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <thread>

#include "platform/settings/folder_owner.h"

namespace {

std::string Problem(const std::string& what, const std::string& path, int error = errno) {
    return "settings not stored: " + what + " " + path + ": " + std::strerror(error);
}

// Closes the descriptor when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    // Closes now, reporting what close reports.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0;
    }

private:
    int m_fd;
};

std::optional<std::string> ReadAll(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0) return std::nullopt;
    if (!S_ISREG(status.st_mode) || std::size_t(status.st_size) > kLargestSettingsFile) {
        errno = S_ISREG(status.st_mode) ? EFBIG : EINVAL;
        return std::nullopt;
    }
    std::string text(std::size_t(status.st_size), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = read(fd, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;  // shortened since fstat
        done += std::size_t(got);
    }
    text.resize(done);
    return text;
}

// A file of ours to rewrite: absent, or regular and not made read-only by its owner. Root may
// write anything, so the permission bits decide too.
enum class Target { Absent, Writable, LeaveAlone, Unknown };

Target CheckTarget(const std::string& path, struct stat& status) {
    if (lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? Target::Absent : Target::Unknown;
    if (!S_ISREG(status.st_mode)) return Target::LeaveAlone;
    if ((status.st_mode & 0222) == 0 || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return Target::LeaveAlone;
    return Target::Writable;
}

// Whether the file is ours to rewrite, as `target`; else why not.
std::string Inspect(const std::string& path, Target& target, struct stat& status) {
    target = CheckTarget(path, status);
    if (target == Target::LeaveAlone)
        return "settings not stored: " + path + " is no writable regular file";
    if (target == Target::Unknown) return Problem("cannot inspect", path);
    return {};
}

// Takes the exclusive lock, trying again until the deadline: a blocking flock could be bounded
// only by a signal. Gives 0 once locked, EWOULDBLOCK when the wait ended with the lock still
// held, or what failed.
int LockWithin(int fd, std::chrono::milliseconds wait) {
    if (wait == kWaitForLockForEver) {
        while (flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) return errno;
        }
        return 0;
    }
    constexpr std::chrono::milliseconds kRetry(10);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return errno;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) return EWOULDBLOCK;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, kRetry));
    }
    return 0;
}

// Opens the lock file for this user alone, so that nobody else can hold it. A lock file we may
// not write to locks just as well when opened for reading.
std::string OpenLock(const std::string& lockPath, int& fd) {
    fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    const int openError = errno;
    const bool mayNotWrite = fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
    if (mayNotWrite) fd = open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // When there is none to read either, why it could not be made is the reason to give.
    if (fd < 0) return Problem("cannot open the lock", lockPath, mayNotWrite ? openError : errno);
    return {};
}

// Holds the lock, which belongs to the folder's owner, within the wait.
std::string HoldLock(const std::string& lockPath, int fd, const struct stat& folder,
                     std::chrono::milliseconds wait) {
    if (!GiveToFolderOwner(fd, folder))
        return Problem("cannot give the folder's owner the file", lockPath);
    struct stat lockStatus {};
    if (fstat(fd, &lockStatus) == 0 && lockStatus.st_uid == geteuid() &&
        (lockStatus.st_mode & 077) != 0)
        fchmod(fd, 0600);  // a lock made by an older Vorl; the lock works either way
    if (const int error = LockWithin(fd, wait); error == EWOULDBLOCK) {
        return "settings not stored: " + lockPath + " is held by another process";
    } else if (error != 0) {
        return Problem("cannot lock", lockPath, error);
    }
    return {};
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = EIO;
            return false;
        }
        done += std::size_t(wrote);
    }
    return true;
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The names of a file's extended attributes that this process may see, or nullopt with errno.
std::optional<std::vector<std::string>> AttributeNames(const std::string& path, int fd) {
    const ssize_t size =
        fd >= 0 ? flistxattr(fd, nullptr, 0) : llistxattr(path.c_str(), nullptr, 0);
    if (size < 0) {
        if (errno == ENOTSUP) return std::vector<std::string>{};  // none on this file system
        return std::nullopt;
    }
    std::string list(std::size_t(size), '\0');
    const ssize_t got = fd >= 0 ? flistxattr(fd, list.data(), list.size())
                                : llistxattr(path.c_str(), list.data(), list.size());
    if (got < 0) return std::nullopt;
    std::vector<std::string> names;
    for (std::size_t at = 0; at < std::size_t(got); at += names.back().size() + 1)
        names.emplace_back(list.c_str() + at);
    return names;
}

std::optional<std::string> AttributeValue(const std::string& path, int fd,
                                          const std::string& name) {
    const ssize_t size = fd >= 0 ? fgetxattr(fd, name.c_str(), nullptr, 0)
                                 : lgetxattr(path.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(std::size_t(size), '\0');
    const ssize_t got = fd >= 0 ? fgetxattr(fd, name.c_str(), value.data(), value.size())
                                : lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (got < 0) return std::nullopt;
    value.resize(std::size_t(got));
    return value;
}

// The old file's extended attributes, its ACL among them, on the new file, which keeps none that
// the folder gave it and the old one lacked (a default ACL would widen who may read it).
std::string KeepAttributes(const std::string& path, int fd, const std::string& temporary) {
    const auto oldNames = AttributeNames(path, -1);
    if (!oldNames) return Problem("cannot list the extended attributes of", path);
    const auto newNames = AttributeNames(temporary, fd);
    if (!newNames) return Problem("cannot list the extended attributes of", temporary);
    for (const std::string& name : *newNames) {
        if (std::find(oldNames->begin(), oldNames->end(), name) == oldNames->end() &&
            fremovexattr(fd, name.c_str()) != 0)
            return Problem("cannot remove the extended attribute " + name + " of", temporary);
    }
    for (const std::string& name : *oldNames) {
        const auto value = AttributeValue(path, -1, name);
        if (!value) return Problem("cannot read the extended attribute " + name + " of", path);
        // One the new file has already, as a security label given by the folder, stays unset.
        if (AttributeValue(temporary, fd, name) == value) continue;
        if (fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0)
            return Problem("cannot keep the extended attribute " + name + " of", path);
    }
    return {};
}

// Writes the text to `temporary`, fully on disk, with the old file's owner, group, extended
// attributes and mode: never wider, and when one cannot be kept, not at all. A first file is
// the folder owner's where that applies.
std::string WriteTemporary(const std::string& temporary, const std::string& text,
                           const Target target, const struct stat& old, const struct stat& folder,
                           const std::string& path) {
    if (unlink(temporary.c_str()) != 0 && errno != ENOENT)
        return Problem("cannot remove", temporary);
    Descriptor file(
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.Get() < 0) return Problem("cannot create", temporary);
    if (target == Target::Writable) {
        struct stat made {};
        if (fstat(file.Get(), &made) != 0) return Problem("cannot inspect", temporary);
        // The owner first: changing it may clear the set-group-ID bit that the mode gives back.
        if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
            fchown(file.Get(), old.st_uid, old.st_gid) != 0)
            return Problem("cannot keep the owner and group of", path);
        if (std::string problem = KeepAttributes(path, file.Get(), temporary); !problem.empty())
            return problem;
        if (fchmod(file.Get(), old.st_mode & 07777) != 0)
            return Problem("cannot set the mode of", temporary);
    } else if (!GiveToFolderOwner(file.Get(), folder)) {
        return Problem("cannot give the folder's owner the file", temporary);
    }
    if (!WriteAll(file.Get(), text)) return Problem("cannot write", temporary);
    if (fdatasync(file.Get()) != 0) return Problem("cannot sync", temporary);
    if (!file.Close()) return Problem("cannot close", temporary);
    return {};
}
}  // namespace

std::optional<std::string> ReadSettingsText(const std::string& path) {
    // O_NONBLOCK: a FIFO put where the file should be must not hang the reader.
    Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) return errno == ENOENT ? std::optional<std::string>("") : std::nullopt;
    return ReadAll(file.Get());
}

namespace {
SettingsStoreResult Replace(const std::string& path, std::chrono::milliseconds lockWait,
                            const SettingsEdit& edit) {
    struct stat old {};
    Target target{};
    if (std::string problem = Inspect(path, target, old); !problem.empty()) return {false, problem};

    const std::string lockPath = path + ".lock";
    int lockFd = -1;
    if (std::string problem = OpenLock(lockPath, lockFd); !problem.empty()) return {false, problem};
    const Descriptor lock(lockFd);
    const std::string directory = DirectoryOf(path);
    struct stat folder {};
    if (stat(directory.c_str(), &folder) != 0) return {false, Problem("cannot inspect", directory)};
    if (std::string problem = HoldLock(lockPath, lock.Get(), folder, lockWait); !problem.empty())
        return {false, problem};

    // Another writer may have replaced the file while we waited.
    if (std::string problem = Inspect(path, target, old); !problem.empty()) return {false, problem};
    const std::optional<std::string> oldText =
        target == Target::Absent ? std::optional<std::string>("") : ReadSettingsText(path);
    if (!oldText) return {false, Problem("cannot read", path)};
    const std::string text = edit(*oldText);
    if (target != Target::Absent && text == *oldText) return {true, {}};
    if (text.size() > kLargestSettingsFile) {
        return {false, "settings not stored: " + path + ": it would grow past " +
                           std::to_string(kLargestSettingsFile) +
                           " bytes, more than a settings file is read"};
    }

    const std::string temporary = path + ".new";
    std::string problem = WriteTemporary(temporary, text, target, old, folder, path);
    if (problem.empty() && rename(temporary.c_str(), path.c_str()) != 0)
        problem = Problem("cannot replace", path);
    if (!problem.empty()) {
        unlink(temporary.c_str());
        return {false, problem};
    }
    Descriptor synced(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced.Get() < 0 || fsync(synced.Get()) != 0) {
        return {true, path +
                          " holds the new settings, but they may not be on disk yet: cannot "
                          "sync " +
                          directory + ": " + std::strerror(errno)};
    }
    return {true, {}};
}
}  // namespace

SettingsStoreResult ReplaceSettingsFile(const std::string& path, std::chrono::milliseconds lockWait,
                                        const SettingsEdit& edit) {
    try {
        return Replace(path, lockWait, edit);
    } catch (const std::bad_alloc&) {
        // A file near the size limit takes a few copies of its size; every copy is gone by now,
        // and the new text was never written.
        return {false, "settings not stored: " + path + ": out of memory"};
    }
}
