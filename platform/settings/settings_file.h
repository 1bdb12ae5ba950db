#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// A settings file on disk. Readers take no lock. Writers take turns on an advisory lock of the
// kernel's on `<file>.lock`, a file that stays, so a writer that dies frees the lock at once and
// leaves nothing that stops the next one; the text is replaced by renaming `<file>.new` over it,
// so the file always holds either the old or the new text.

// The whole text of a regular file; an empty text when there is no file, nullopt when there is
// something that cannot be read as one.
std::optional<std::string> ReadSettingsText(const std::string& path);

// Waits for ever for the lock.
inline constexpr std::chrono::milliseconds kWaitForLockForEver = std::chrono::milliseconds::max();

struct SettingsStoreResult {
    bool stored = false;
    // One line for the user: why nothing was stored, or, for a store that succeeded, what may
    // still go wrong; empty when all went well.
    std::string problem;
};

// The most a settings file may hold: larger ones are neither read nor written.
inline constexpr std::size_t kLargestSettingsFile = 64 * 1024 * 1024;

// The new text of a settings file, made from its old text (empty for a file not there yet).
using SettingsEdit = std::function<std::string(const std::string& oldText)>;

// Replaces the regular file at `path` (or creates it there) with what `edit` makes of its text,
// read under the lock; an edit that changes nothing writes nothing. Waits at most `lockWait` for
// a writer that holds the lock. On any failure the old file stays as it was and nothing else is
// left behind but the lock file.
SettingsStoreResult ReplaceSettingsFile(const std::string& path, std::chrono::milliseconds lockWait,
                                        const SettingsEdit& edit);
