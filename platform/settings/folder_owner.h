#pragma once

#include <sys/stat.h>

#include <string>

// A run as root in a folder that another user owns, as `sudo -E vorl` gives it, makes what it
// creates there the folder owner's, so that the user's own runs, and every other program of the
// user's, can go on using it. Everywhere else what a run makes stays its own.

// Gives the file or folder open as `fd`, in the folder whose status is `folder`, to the folder's
// owner and group where that applies. False, with errno, when it could not.
bool GiveToFolderOwner(int fd, const struct stat& folder);

// As GiveToFolderOwner for a folder just made in `parent`; `made` then holds its status. Never
// follows a link put in the folder's place.
bool GiveNewFolderToOwner(const std::string& path, const struct stat& parent, struct stat& made);
