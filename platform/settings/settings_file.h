#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A settings file on disk. Readers take no lock. Writers take turns on an advisory lock of the
// kernel's on `<file>.lock`, a file that stays, so a writer that dies frees the lock at once and
// leaves nothing that stops the next one; the text is replaced by renaming `<file>.new` over it,
// so the file always holds either the old or the new text.

// The whole text of a regular file; an empty text when there is no file, nullopt when there is
// something that cannot be read as one.
std::optional<std::string> ReadSettingsText(const std::string& path);

struct SettingsKey {
    std::string section;
    std::string key;
    std::string value;
};

// Waits for ever for the lock.
inline constexpr std::chrono::milliseconds kWaitForLockForEver = std::chrono::milliseconds::max();

struct SettingsStoreResult {
    bool stored = false;
    // Why nothing was stored, when the user should learn of it; empty for a file that is ours to
    // leave alone (read-only, or no regular file).
    std::string problem;
};

// Sets the keys in the file, all in one replacement, under the lock. Waits at most `lockWait`
// for a writer that holds it. On any failure the old file stays as it was and nothing else is
// left behind but the lock file.
SettingsStoreResult StoreSettingsKeys(const std::string& path, const std::vector<SettingsKey>& keys,
                                      std::chrono::milliseconds lockWait);
