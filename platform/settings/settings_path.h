#pragma once

#include <sys/stat.h>

#include <string>
#include <variant>

// Where a settings file is, found as the kernel finds it.

// A path, or why there is none: one line that names the path and the reason.
struct SettingsPathProblem {
    std::string text;
};
using SettingsPath = std::variant<std::string, SettingsPathProblem>;

// The user's configuration folder by the XDG rules: $XDG_CONFIG_HOME when it is absolute, else
// .config in the home folder, which is $HOME when that is absolute, else the password database's.
SettingsPath ConfigFolder();

// Makes the folder and those above it that are missing, new ones for the user alone.
SettingsPath MakeFolders(const std::string& folder);

// The file that a settings file at `path` stands for: the regular file, or the place where it is
// missing, at the end of any chain of symlinks, through symlinked folders and "..", as open()
// would follow them. A link that the kernel's protected-symlink rule would refuse to follow (in a
// sticky folder that others may write, owned by neither the folder's owner nor this user) is
// refused too.
SettingsPath ResolveSettingsFile(const std::string& path);

// The kernel's protected_symlinks rule: in a sticky folder that others may write, a link is
// followed only for its owner and for the folder's owner.
bool RefusedAsProtectedSymlink(const struct stat& folder, const struct stat& link, uid_t user);
