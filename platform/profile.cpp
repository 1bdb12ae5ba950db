#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <optional>

#include "platform/ini_text.h"

namespace {
// Larger files are not settings of ours: they are neither read nor rewritten.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;
constexpr int kLockWaitMs = 5000;
// A writer killed before it wrote its process id into the lock leaves a lock that names no one;
// a write takes milliseconds, so a lock this old is stale.
constexpr int kStaleLockMs = 2000;

QString ProfilePath(const char* fileName) {
    const QString name = QString::fromUtf8(fileName);
    if (name.contains('/')) return name;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + name;
}

// The file that holds the text: the target of a symlink, which stays a link.
QString TargetPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return path;
    return info.absoluteDir().absoluteFilePath(info.symLinkTarget());
}

// The whole text of a regular file; an empty text when there is no file, nullopt when there is
// something that cannot be read as one.
std::optional<QByteArray> ReadText(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return QByteArray();
    if (!info.isFile() || info.size() > kLargestFile) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray text = file.read(kLargestFile + 1);
    if (text.size() > kLargestFile) return std::nullopt;
    return text;
}

// Read-only for us also when we run as root: permission bits that grant no write at all.
bool IsReadOnly(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    // WriteUser would ask the system, which lets root write anything.
    constexpr QFile::Permissions kAnyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & kAnyWrite);
}
}  // namespace

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const char* fileName) {
    const std::optional<QByteArray> text = ReadText(ProfilePath(fileName));
    if (!text) return defaultValue;
    const std::string_view bytes(text->constData(), std::size_t(text->size()));
    const auto value = FindIniValue(bytes, section, key);
    return value ? IniValueToInt(*value) : defaultValue;
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName) {
    const QString path = TargetPath(ProfilePath(fileName));
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return FALSE;
    if (IsReadOnly(path)) return FALSE;

    // Copies of the program that close at the same moment take turns, key by key.
    QLockFile lock(path + ".lock");
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(kLockWaitMs)) return FALSE;

    const std::optional<QByteArray> old = ReadText(path);
    if (!old) return FALSE;
    const std::string_view oldText(old->constData(), std::size_t(old->size()));
    const std::string text = SetIniValue(oldText, section, key, value);
    if (text == oldText && QFileInfo::exists(path)) return TRUE;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return FALSE;
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        file.cancelWriting();
        return FALSE;
    }
    return file.commit() ? TRUE : FALSE;
}
