#include "platform/settings/profile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>

#include "platform/settings/settings_file.h"
#include "platform/text/ini_text.h"

namespace {
ProfileBatch* g_openBatch = nullptr;

QString ProfilePath(const std::string& fileName) {
    const QString name = QString::fromStdString(fileName);
    if (name.contains('/')) return name;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + name;
}

// The file that holds the text: the target of a symlink, which stays a link.
QString TargetPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return path;
    return info.absoluteDir().absoluteFilePath(info.symLinkTarget());
}

BOOL Store(const std::string& fileName, const std::vector<SettingsKey>& keys,
           std::chrono::milliseconds lockWait) {
    const QString path = TargetPath(ProfilePath(fileName));
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return FALSE;
    const SettingsStoreResult result = StoreSettingsKeys(path.toStdString(), keys, lockWait);
    if (!result.problem.empty()) std::fprintf(stderr, "vorl: %s\n", result.problem.c_str());
    return result.stored ? TRUE : FALSE;
}
}  // namespace

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const char* fileName) {
    const std::optional<std::string> text = ReadSettingsText(ProfilePath(fileName).toStdString());
    if (!text) return defaultValue;
    const auto value = FindIniValue(*text, section, key);
    return value ? IniValueToInt(*value) : defaultValue;
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName) {
    if (g_openBatch) {
        g_openBatch->m_writes.push_back({fileName, section, key, value});
        return TRUE;
    }
    return Store(fileName, {{section, key, value}}, kProfileLockWait);
}

ProfileBatch::ProfileBatch(std::chrono::milliseconds lockWait)
    : m_lockWait(lockWait), m_outer(g_openBatch) {
    g_openBatch = this;
}

ProfileBatch::~ProfileBatch() {
    Commit();
    g_openBatch = m_outer;
}

BOOL ProfileBatch::Commit() {
    BOOL stored = TRUE;
    while (!m_writes.empty()) {
        // One update for each file, with its keys in the order they were written.
        const std::string fileName = m_writes.front().fileName;
        std::vector<SettingsKey> keys;
        for (const Write& write : m_writes) {
            if (write.fileName == fileName) keys.push_back({write.section, write.key, write.value});
        }
        std::erase_if(m_writes, [&](const Write& write) { return write.fileName == fileName; });
        if (!Store(fileName, keys, m_lockWait)) stored = FALSE;
    }
    return stored;
}
