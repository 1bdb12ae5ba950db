/*
 * Reads integers from and writes strings to INI settings by converting between the caller's types
 * and the profile store, which does the file work.
 */
#include "platform/settings/profile.h"

#include "platform/settings/profile_store.h"

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const char* fileName) {
    const auto value = FindProfileValue(section, key, fileName);
    // The default stands in only when no value is found; text that is found is converted, whatever
    // it holds.
    return value ? IniValueToInt(*value) : defaultValue;
}

std::int64_t GetPrivateProfileInt64(const char* section, const char* key, std::int64_t defaultValue,
                                    const char* fileName) {
    const auto value = FindProfileValue(section, key, fileName);
    return value ? IniValueToInt64(*value) : defaultValue;
}

BOOL WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, const char* fileName,
                                std::chrono::milliseconds lockWait) {
    std::vector<IniEntry> entries;
    for (const ProfileWrite& write : writes) {
        std::optional<IniEntry> entry = IniEntry::Make(write.section, write.key, write.value);
        // Entries are checked before the store is called, so one bad entry leaves the file
        // untouched.
        if (!entry) return FALSE;
        entries.push_back(std::move(*entry));
    }
    return StoreProfileEntries(entries, fileName, lockWait) ? TRUE : FALSE;
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName) {
    return WritePrivateProfileStrings({{section, key, value}}, fileName);
}
