#include "platform/settings/as_folder_owner.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {
struct Identity {
    uid_t user;
    gid_t group;
    std::vector<gid_t> groups;
};

// The owner's group and groups from the password and group databases; a user they do not know
// gets the folder's group alone.
Identity IdentityOf(const struct stat& folder) {
    Identity identity{folder.st_uid, folder.st_gid, {folder.st_gid}};
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(folder.st_uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return identity;
    identity.group = found->pw_gid;
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    if (getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        groups.resize(std::size_t(count));
        if (getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
            return {folder.st_uid, found->pw_gid, {found->pw_gid}};
    }
    groups.resize(std::size_t(count));
    identity.groups = groups;
    return identity;
}

// A lock that a run of an older Vorl left root's, given to the owner, who could not take it
// otherwise. Only a regular file of one name: root must not give away a file of its own that a
// link put here. False where it could not be given; the owner's store then says that the lock
// cannot be opened, and why.
bool GiveBackRootsLock(const std::string& lockPath, const struct stat& folder) {
    const int fd = open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    struct stat status {};
    const bool roots = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1 &&
                       status.st_uid == 0;
    const bool given = !roots || fchown(fd, folder.st_uid, folder.st_gid) == 0;
    close(fd);
    return given;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += std::size_t(wrote);
    }
    return true;
}

// In the child: becomes the owner for good, stores, and hands the result up the pipe as a byte
// for "stored" and then the line for the user.
[[noreturn]] void StoreAs(const Identity& owner, int pipe,
                          const std::function<SettingsStoreResult()>& store) {
    SettingsStoreResult result;
    if (setgroups(owner.groups.size(), owner.groups.data()) != 0 ||
        setresgid(owner.group, owner.group, owner.group) != 0 ||
        setresuid(owner.user, owner.user, owner.user) != 0) {
        result = {false, "settings not stored: cannot take the rights of the folder's owner: " +
                             std::string(std::strerror(errno))};
    } else {
        result = store();
    }
    const bool sent = WriteAll(pipe, std::string(1, result.stored ? '1' : '0') + result.problem);
    _exit(sent ? 0 : 1);
}
}  // namespace

SettingsStoreResult StoreAsFolderOwner(const std::string& path,
                                       const std::function<SettingsStoreResult()>& store) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    struct stat status {};
    if (geteuid() != 0 || stat(folder.c_str(), &status) != 0 || status.st_uid == 0) return store();
    GiveBackRootsLock(path + ".lock", status);
    const Identity owner = IdentityOf(status);
    const auto failed = [](const std::string& what) {
        return SettingsStoreResult{
            false, "settings not stored: " + what + ": " + std::string(std::strerror(errno))};
    };
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return failed("cannot make a pipe for the folder's owner");
    const pid_t child = fork();
    if (child < 0) {
        SettingsStoreResult result = failed("cannot start the store as the folder's owner");
        close(ends[0]);
        close(ends[1]);
        return result;
    }
    if (child == 0) {
        close(ends[0]);
        StoreAs(owner, ends[1], store);
    }
    close(ends[1]);
    std::string reply;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        reply.append(buffer, std::size_t(got));
    }
    close(ends[0]);
    int wait = 0;
    while (waitpid(child, &wait, 0) < 0 && errno == EINTR) {
    }
    if (reply.empty() || !WIFEXITED(wait) || WEXITSTATUS(wait) != 0)
        return {false, "settings not stored: the store as the folder's owner ended early"};
    return {reply[0] == '1', reply.substr(1)};
}
