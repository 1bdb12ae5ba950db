#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <variant>

#include "platform/settings/as_folder_owner.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/settings_file.h"
#include "platform/settings/settings_log.h"
#include "platform/settings/settings_path.h"
#include "platform/text/escaped_line.h"
#include "platform/text/ini_text.h"

namespace {
void Say(const std::string& line) {
    qCWarning(lcSettings, "%s", EscapedLine(line).c_str());
}

// The settings file's path as given: a bare name lives in the configuration folder, which a
// store makes when it is missing.
SettingsPath ProfilePath(const std::string& fileName, bool makeFolder) {
    if (fileName.find('/') != std::string::npos) return fileName;
    SettingsPath folder = ConfigFolder();
    if (makeFolder && std::holds_alternative<std::string>(folder))
        folder = MakeFolders(std::get<std::string>(folder));
    if (const auto* problem = std::get_if<SettingsPathProblem>(&folder)) return *problem;
    return std::get<std::string>(folder) + '/' + fileName;
}

SettingsPath FileOf(const std::string& fileName) {
    const SettingsPath path = ProfilePath(fileName, false);
    if (const auto* problem = std::get_if<SettingsPathProblem>(&path)) return *problem;
    return ResolveSettingsFile(std::get<std::string>(path));
}

// The text last read, kept while its file is the same: a start reads its keys one by one, and a
// large file should be read once. Writers replace the file by renaming, which gives it a new
// inode, so an unchanged identity, size and time mean an unchanged text.
struct ReadText {
    std::string path;
    struct stat status {};
    std::string text;

    bool Holds(const std::string& file, const struct stat& now) const {
        return path == file && status.st_dev == now.st_dev && status.st_ino == now.st_ino &&
               status.st_size == now.st_size && status.st_mtim.tv_sec == now.st_mtim.tv_sec &&
               status.st_mtim.tv_nsec == now.st_mtim.tv_nsec;
    }
};
// The profile calls keep no state of their own, so the cache lives beside them.
ReadText g_lastRead;

const std::string* TextOf(const std::string& file) {
    struct stat now {};
    if (stat(file.c_str(), &now) == 0 && g_lastRead.Holds(file, now)) return &g_lastRead.text;
    std::optional<std::string> text = ReadSettingsText(file);
    if (!text) return nullptr;
    g_lastRead = {file, now, std::move(*text)};
    return &g_lastRead.text;
}

}  // namespace

std::optional<std::string> FindProfileValue(const char* section, const char* key,
                                            const char* fileName) {
    const SettingsPath file = FileOf(fileName);
    if (!std::holds_alternative<std::string>(file)) return std::nullopt;
    const std::string* text = TextOf(std::get<std::string>(file));
    if (!text) return std::nullopt;
    const auto value = FindIniValue(*text, section, key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

bool StoreProfileEntries(const std::vector<IniEntry>& entries, const char* fileName,
                         std::chrono::milliseconds lockWait) {
    const SettingsPath given = ProfilePath(fileName, true);
    if (const auto* problem = std::get_if<SettingsPathProblem>(&given)) {
        Say("settings not stored: " + problem->text);
        return false;
    }
    // Its links are followed with the rights that the store has.
    const std::string& path = std::get<std::string>(given);
    const SettingsStoreResult result = StoreAsFolderOwner(path, [&] {
        const SettingsPath file = ResolveSettingsFile(path);
        if (const auto* problem = std::get_if<SettingsPathProblem>(&file))
            return SettingsStoreResult{false, "settings not stored: " + problem->text};
        return ReplaceSettingsFile(
            std::get<std::string>(file), lockWait,
            [&](const std::string& oldText) { return SetIniValues(oldText, entries); });
    });
    if (!result.problem.empty()) Say(result.problem);
    return result.stored;
}
