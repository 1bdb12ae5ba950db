#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

// Settings files of the INI kind. A bare file name lives in the user's configuration directory
// ($XDG_CONFIG_HOME when absolute, else ~/.config). Symlinks are followed as the kernel follows
// them, to the file at the end of the chain, which is the one rewritten; the links stay.

// The key's value read as an integer of 32 or 64 bits, clamped to its width; `defaultValue` when
// the file, section or key is missing or the file cannot be read.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const char* fileName);
std::int64_t GetPrivateProfileInt64(const char* section, const char* key, std::int64_t defaultValue,
                                    const char* fileName);

// How long a store waits for another writer before it gives up, storing nothing.
inline constexpr std::chrono::milliseconds kProfileLockWait = std::chrono::seconds(10);

// One key of a section with its value text, to store.
struct ProfileWrite {
    std::string section, key, value;
};

// Stores the keys in one update of the file, under one lock, so that a reader never sees some of
// them without the others: the file is replaced atomically, holding either the old or the new
// text, never a part. A read-only file is left alone and gives FALSE, as does any other failure,
// which is said in one line of the logging category vorl.settings. A section, key or value that
// could not be read back as it is (a line end, "]" in the section, "=", "[" or "]" in the key)
// gives FALSE and stores nothing, not even the other keys.
BOOL WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, const char* fileName,
                                std::chrono::milliseconds lockWait = kProfileLockWait);

// The same for one key.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);
