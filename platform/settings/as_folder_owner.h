#pragma once

#include <functional>
#include <string>

#include "platform/settings/settings_file.h"

// A run as root that stores in a folder another user owns (`sudo -E vorl`) stores with that
// user's rights, as `sudoedit` edits: the kernel then judges every path, and every link the user
// planted there, as it would for the user, and what the store makes is the user's.

// Runs `store` of the settings file at `path` in a child process with the user, group and groups
// of the owner of its folder, where this run is root's and the folder another user's; else in
// this process. A lock of the file's that an older run left root's goes to the owner first.
SettingsStoreResult StoreAsFolderOwner(const std::string& path,
                                       const std::function<SettingsStoreResult()>& store);
