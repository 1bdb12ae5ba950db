/*
 * Works out which file on disk a settings path means. ConfigFolder picks the base folder from the
 * environment or the user database, MakeFolders creates what is missing of a folder's path, and
 * ResolveSettingsFile follows links at the path's last name one at a time. Each gives either a
 * path or a SettingsPathProblem whose text tells why there is none.
 */
#include "platform/settings/settings_path.h"

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/settings/folder_owner.h"

namespace {
// As many links as the kernel follows in one lookup.
constexpr int kMostLinks = 40;

SettingsPathProblem Failed(const std::string& what, const std::string& path, int error) {
    return {what + " " + path + ": " + std::strerror(error)};
}

bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home)) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        IsAbsolute(found->pw_dir))
        return found->pw_dir;
    return {};
}

// "/a/b" gives "/a" and "/a" gives "/"; since "/" gives itself, a walk upwards can tell when to
// stop.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}
}  // namespace

// True for a link in a sticky, world-writable folder when the link belongs to neither the folder's
// owner nor the user. In a root-owned folder of mode 1777, user 1000 may follow links of 0 and
// 1000, not of 1001.
bool RefusedAsProtectedSymlink(const struct stat& folder, const struct stat& link, uid_t user) {
    return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH) &&
           link.st_uid != folder.st_uid && link.st_uid != user;
}

SettingsPath ConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (IsAbsolute(config)) return std::string(config);
    const std::string home = HomeFolder();
    if (home.empty()) {
        return SettingsPathProblem{
            "no configuration folder: XDG_CONFIG_HOME is not an absolute "
            "path, and no home folder is known"};
    }
    return home == "/" ? "/.config" : home + "/.config";
}

SettingsPath MakeFolders(const std::string& folder) {
    // Up to the nearest folder that exists, then down making the missing ones: a loop, not
    // recursion, as the path decides how deep it goes.
    std::vector<std::size_t> missingEnds;
    std::string at = folder;
    struct stat status {};
    while (stat(at.c_str(), &status) != 0) {
        if (errno != ENOENT) return Failed("cannot use", at, errno);
        // For "/home/u/.config/x" with only "/home/u" there, this holds 17 then 15; read
        // backwards, it makes "/home/u/.config" before "x".
        missingEnds.push_back(at.size());
        const std::string parent = FolderOf(at);
        if (parent == at) return Failed("cannot use", at, ENOENT);
        at = parent;
    }
    if (!S_ISDIR(status.st_mode)) return Failed("cannot use", at, ENOTDIR);
    for (auto end = missingEnds.rbegin(); end != missingEnds.rend(); ++end) {
        const std::string made = folder.substr(0, *end);
        // EEXIST is no failure: another process may have made the folder since the stat above.
        if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return Failed("cannot make the folder", made, errno);
        // Copied, because the call below overwrites status with the new folder's, the parent for
        // the next round.
        const struct stat parent = status;
        if (!GiveNewFolderToOwner(made, parent, status))
            return Failed("cannot give the folder's owner the folder", made, errno);
    }
    return folder;
}

SettingsPath ResolveSettingsFile(const std::string& path) {
    std::string current = path;
    // That is 41 rounds: 40 links can be followed and the last round still finds the file itself.
    for (int links = 0; links <= kMostLinks; ++links) {
        const std::string folder = FolderOf(current);
        // Only the folder is resolved here; the last name is kept so that a link there can be
        // judged before it is followed.
        const std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr),
                                                               &std::free);
        if (!real) return Failed("cannot find the folder", folder, errno);
        const std::string realFolder = real.get();
        const std::string candidate = (realFolder == "/" ? "" : realFolder) + "/" + NameOf(current);
        struct stat status {};
        if (lstat(candidate.c_str(), &status) != 0) {
            // No file yet is fine: a store creates it here, at the end of the links.
            if (errno == ENOENT) return candidate;
            return Failed("cannot inspect", candidate, errno);
        }
        if (!S_ISLNK(status.st_mode)) return candidate;

        struct stat folderStatus {};
        if (stat(realFolder.c_str(), &folderStatus) != 0)
            return Failed("cannot inspect", realFolder, errno);
        if (RefusedAsProtectedSymlink(folderStatus, status, geteuid())) {
            return SettingsPathProblem{"refusing to follow " + candidate +
                                       ": a link of another user's in a folder that others may "
                                       "write"};
        }
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = readlink(candidate.c_str(), target.data(), target.size());
        if (length < 0) return Failed("cannot read the link", candidate, errno);
        // readlink cuts silently, so a full buffer may hold only part of the target.
        if (std::size_t(length) >= target.size())
            return Failed("cannot read the link", candidate, ENAMETOOLONG);
        const std::string to(target.data(), std::size_t(length));
        current = to.starts_with('/') ? to : realFolder + "/" + to;
    }
    return Failed("cannot resolve", path, ELOOP);
}
