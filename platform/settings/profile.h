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

// Stores the value text of the key. The file is replaced atomically under a lock, so that it
// holds either the old or the new text, never a part. A read-only file is left alone and gives
// FALSE, as does any other failure, which is said in one line of the logging category
// vorl.settings. A section, key or value
// that could not be read back as it is (a line end, "]" in the section, "=", "[" or "]" in the
// key) gives FALSE and stores nothing. While a ProfileBatch is open the key joins it instead, and
// the call gives TRUE.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);

// How long a store waits for another writer before it gives up, storing nothing.
inline constexpr std::chrono::milliseconds kProfileLockWait = std::chrono::seconds(10);

// Collects the writes made while it is open and stores them at its end as one update of each
// file, under one lock, so that a reader never sees some of them without the others.
class ProfileBatch {
public:
    explicit ProfileBatch(std::chrono::milliseconds lockWait = kProfileLockWait);
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

    // Stores what was collected; TRUE when all of it reached its files. What failed is said in
    // one line of the logging category vorl.settings.
    BOOL Commit();

private:
    friend BOOL WritePrivateProfileString(const char*, const char*, const char*, const char*);
    struct Write {
        std::string fileName, section, key, value;
    };

    std::chrono::milliseconds m_lockWait;
    std::vector<Write> m_writes;
    ProfileBatch* m_outer;
};
