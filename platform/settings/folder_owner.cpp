#include "platform/settings/folder_owner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool GiveToFolderOwner(int fd, const struct stat& folder) {
    if (geteuid() != 0 || folder.st_uid == 0) return true;
    struct stat status {};
    if (fstat(fd, &status) != 0) return false;
    // Only what root made: a file of the user's, or of someone else's, keeps its owner.
    if (status.st_uid != 0) return true;
    return fchown(fd, folder.st_uid, folder.st_gid) == 0;
}

bool GiveNewFolderToOwner(const std::string& path, const struct stat& parent, struct stat& made) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool given = GiveToFolderOwner(fd, parent) && fstat(fd, &made) == 0;
    const int error = errno;
    close(fd);
    errno = error;
    return given;
}
