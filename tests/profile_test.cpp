#include "platform/settings/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

// A configuration directory of the test's own, as $XDG_CONFIG_HOME.
class ProfileFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        m_config = m_home.path() + "/config";
        qputenv("XDG_CONFIG_HOME", m_config.toUtf8());
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    QString PathOf(const QString& name) const { return m_config + '/' + name; }
    QByteArray Read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    void Write(const QString& path, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static BOOL Store(const char* key, const char* value) {
        return WritePrivateProfileString("ZERURE", key, value, "vorl.ini");
    }
    static int Load(const char* key, int defaultValue) {
        return GetPrivateProfileInt("ZERURE", key, defaultValue, "vorl.ini");
    }

    QTemporaryDir m_home;
    QString m_config;
};

TEST_F(ProfileFile, FirstRunCreatesTheDirectoryAndTheFiveLines) {
    EXPECT_EQ(Load("nhod", 1), 1);
    EXPECT_TRUE(Store("zerure", "1"));
    EXPECT_TRUE(Store("nhod", "1"));
    EXPECT_TRUE(Store("od", "1"));
    EXPECT_TRUE(Store("do", "6"));
    EXPECT_EQ(Read(PathOf("vorl.ini")), "[ZERURE]\nzerure=1\nnhod=1\nod=1\ndo=6\n");
    EXPECT_EQ(QDir(m_config).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"vorl.ini", "vorl.ini.lock"}))
        << "the lock file stays, nothing else is left";
}

TEST_F(ProfileFile, ReadsBackExtremeAndNegativeValues) {
    for (const char* value : {"-1", "-2147483648", "2147483647", "0"}) {
        ASSERT_TRUE(Store("od", value));
        EXPECT_EQ(Load("od", 99), std::stoi(value));
    }
}

TEST_F(ProfileFile, SymlinkIsWrittenThroughAndStaysALink) {
    Write(m_home.path() + "/real/settings.ini", "[OTHER]\nkeep=1\n");
    QDir().mkpath(m_config);
    ASSERT_TRUE(QFile::link("../real/settings.ini", PathOf("vorl.ini")));
    EXPECT_TRUE(Store("nhod", "3"));
    EXPECT_TRUE(QFileInfo(PathOf("vorl.ini")).isSymLink());
    EXPECT_EQ(Read(m_home.path() + "/real/settings.ini"), "[OTHER]\nkeep=1\n[ZERURE]\nnhod=3\n");
    EXPECT_EQ(Load("nhod", 1), 3);
}

TEST_F(ProfileFile, ReadOnlyFileIsNotWrittenEvenByRoot) {
    Write(PathOf("vorl.ini"), "[ZERURE]\nnhod=4\n");
    ASSERT_EQ(chmod(PathOf("vorl.ini").toLocal8Bit().constData(), 0444), 0);
    EXPECT_FALSE(Store("nhod", "5"));
    EXPECT_EQ(Read(PathOf("vorl.ini")), "[ZERURE]\nnhod=4\n");
    EXPECT_EQ(Load("nhod", 1), 4);
}

TEST_F(ProfileFile, PermissionsAreKept) {
    Write(PathOf("vorl.ini"), "[ZERURE]\nnhod=4\n");
    ASSERT_EQ(chmod(PathOf("vorl.ini").toLocal8Bit().constData(), 0640), 0);
    EXPECT_TRUE(Store("nhod", "5"));
    struct stat status {};
    ASSERT_EQ(stat(PathOf("vorl.ini").toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(ProfileFile, WhatIsNoSettingsFileGivesDefaultsGetsNoLockAndIsLeftAlone) {
    const QString fifo = m_home.path() + "/fifo", folder = m_home.path() + "/folder";
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0644), 0);
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        const char* what;
        std::function<bool()> make;
    } cases[] = {
        {"a folder", [&] { return QDir().mkpath(PathOf("vorl.ini")); }},
        {"a FIFO, which must not hang the reader",
         [&] { return mkfifo(PathOf("vorl.ini").toLocal8Bit().constData(), 0644) == 0; }},
        {"a link to a device", [&] { return QFile::link("/dev/zero", PathOf("vorl.ini")); }},
        {"a link to a FIFO", [&] { return QFile::link(fifo, PathOf("vorl.ini")); }},
        {"a link to a folder", [&] { return QFile::link(folder, PathOf("vorl.ini")); }},
    };
    for (const auto& c : cases) {
        QDir(m_config).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_config));
        ASSERT_TRUE(c.make()) << c.what;
        EXPECT_EQ(Load("nhod", 7), 7) << c.what;
        EXPECT_FALSE(Store("nhod", "5")) << c.what;
        EXPECT_EQ(QDir(m_config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                  QStringList{"vorl.ini"})
            << c.what << ": no lock beside it";
        EXPECT_FALSE(QFile::exists(fifo + ".lock") || QFile::exists(folder + ".lock") ||
                     QFile::exists("/dev/zero.lock"))
            << c.what << ": no lock beside its target";
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{})
            << c.what;
    }

    // A file where the configuration directory should be.
    QDir(m_config).removeRecursively();
    Write(m_config, "not a directory");
    EXPECT_EQ(Load("nhod", 7), 7);
    EXPECT_FALSE(Store("nhod", "5"));
    EXPECT_EQ(Read(m_config), "not a directory");
}

TEST_F(ProfileFile, DanglingSymlinkReadsAsMissingAndIsWrittenThrough) {
    QDir().mkpath(m_config);
    ASSERT_TRUE(QFile::link(m_home.path() + "/later.ini", PathOf("vorl.ini")));
    EXPECT_EQ(Load("nhod", 7), 7);
    EXPECT_TRUE(Store("nhod", "2"));
    EXPECT_TRUE(QFileInfo(PathOf("vorl.ini")).isSymLink());
    EXPECT_EQ(Read(m_home.path() + "/later.ini"), "[ZERURE]\nnhod=2\n");
}

}  // namespace
