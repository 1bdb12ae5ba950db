#pragma once

#include "platform/types.h"

// Settings files of the INI kind. A bare file name lives in the user's configuration directory
// ($XDG_CONFIG_HOME, else ~/.config).

// The key's value read as an integer; `defaultValue` when the file, section or key is missing or
// the file cannot be read.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const char* fileName);

// Stores the value text of the key. The file is replaced atomically under a lock, so that it
// holds either the old or the new text, never a part; a symlink is written through and stays a
// link. A read-only file is left alone and gives FALSE, as does any other failure.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);
