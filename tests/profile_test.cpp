/*
 * Runs the profile calls, which store and load integers in an INI file, against real files in a
 * temporary directory. The fixture points XDG_CONFIG_HOME at a folder of its own, so that the bare
 * name vorl.ini resolves there, and the tests then compare the file's exact bytes, its mode and
 * attributes, and what else lies in the folder. Many cases prepare the file by hand first, since
 * the outcome of a store depends on what it finds: a link, a read-only file, an ACL or something
 * that is no regular file. The environment variable and the umask belong to the whole process, so
 * the tests put them back.
 */
#include "platform/settings/profile.h"

#include <gtest/gtest.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A configuration directory of the test's own, as $XDG_CONFIG_HOME.
class ProfileFile : public ::testing::Test {
protected:
    // Only the path is set here; the config folder itself does not exist yet, so a test that needs
    // it beforehand has to make it.
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        m_config = m_home.path() + "/config";
        qputenv("XDG_CONFIG_HOME", m_config.toUtf8());
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    QString PathOf(const QString& name) const { return m_config + '/' + name; }
    // The marker text keeps a file that cannot be opened distinct from an empty one in a
    // comparison.
    QByteArray Read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    // Makes the parent folders and truncates an existing file, which keeps its mode. A failed
    // assertion here leaves only this helper, not the calling test.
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
    // New keys are appended in the order of the stores, under a section header written once.
    EXPECT_EQ(Read(PathOf("vorl.ini")), "[ZERURE]\nzerure=1\nnhod=1\nod=1\ndo=6\n");
    // Hidden entries are listed too, so a leftover temporary file with a leading dot would show.
    EXPECT_EQ(QDir(m_config).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"vorl.ini", "vorl.ini.lock"}))
        << "the lock file stays, nothing else is left";
}

TEST_F(ProfileFile, ReadsBackExtremeAndNegativeValues) {
    for (const char* value : {"-1", "-2147483648", "2147483647", "0"}) {
        ASSERT_TRUE(Store("od", value));
        // The default 99 is none of the stored values, so a read that fell back to it would fail.
        EXPECT_EQ(Load("od", 99), std::stoi(value));
    }
}

// A store leaves the line alone only when its value is already the plain number, with or without a
// note. Otherwise the whole line is rewritten and its note goes: storing 5 over "nhod=4 ; four
// dice" gives "nhod=5". Storing 44 there shows that a matching first digit is not enough.
TEST_F(ProfileFile, ALineWithTheNumberToStoreAndANoteStaysAsItIs) {
    const struct {
        QByteArray line;
        const char* value;
        QByteArray after;  // the line after the store
    } cases[] = {
        {"NHOD=4", "4", "NHOD=4"},
        {" nHod = 4 ; four dice", "4", " nHod = 4 ; four dice"},
        {"nhod=-1\t; a range", "-1", "nhod=-1\t; a range"},
        {"nhod=4;four", "4", "nhod=4;four"},
        {"nhod=4 ; four dice", "5", "nhod=5"},
        {"nhod=4 ; four dice", "44", "nhod=44"},
        // Other text that reads as the number is mended.
        {"nhod=+4", "4", "nhod=4"},
        {"nhod=04", "4", "nhod=4"},
        {"nhod=4abc", "4", "nhod=4"},
        {"nhod=x", "0", "nhod=0"},
    };
    for (const auto& c : cases) {
        // The lower-case section name must match ZERURE, and the comment above and the key below
        // must come through unchanged.
        const QByteArray before = "; mine\n[zerure]\n" + c.line + "\nod=1\n";
        Write(PathOf("vorl.ini"), before);
        ASSERT_TRUE(Store("nhod", c.value)) << c.line.constData();
        EXPECT_EQ(Read(PathOf("vorl.ini")), "; mine\n[zerure]\n" + c.after + "\nod=1\n")
            << c.line.constData() << " <- " << c.value;
    }
}

TEST_F(ProfileFile, SymlinkIsWrittenThroughAndStaysALink) {
    Write(m_home.path() + "/real/settings.ini", "[OTHER]\nkeep=1\n");
    QDir().mkpath(m_config);
    // A relative target counts from the folder that holds the link, here config, not from the
    // working directory.
    ASSERT_TRUE(QFile::link("../real/settings.ini", PathOf("vorl.ini")));
    EXPECT_TRUE(Store("nhod", "3"));
    EXPECT_TRUE(QFileInfo(PathOf("vorl.ini")).isSymLink());
    EXPECT_EQ(Read(m_home.path() + "/real/settings.ini"), "[OTHER]\nkeep=1\n[ZERURE]\nnhod=3\n");
    EXPECT_EQ(Load("nhod", 1), 3);
}

// The refusal must come from looking at the mode bits: root may write despite them, and replacing
// a file by a rename needs rights on the folder only.
TEST_F(ProfileFile, ReadOnlyFileIsNotWrittenEvenByRoot) {
    Write(PathOf("vorl.ini"), "[ZERURE]\nnhod=4\n");
    ASSERT_EQ(chmod(PathOf("vorl.ini").toLocal8Bit().constData(), 0444), 0);
    EXPECT_FALSE(Store("nhod", "5"));
    EXPECT_EQ(Read(PathOf("vorl.ini")), "[ZERURE]\nnhod=4\n");
    EXPECT_EQ(Load("nhod", 1), 4);
}

// The descriptors that this process holds open.
std::size_t OpenDescriptors() {
    // Listing the folder opens a descriptor of its own, which is in both counts and so cancels
    // out. The System flag keeps links to pipes and sockets in the list, whose targets are not
    // paths that exist.
    return QDir("/proc/self/fd")
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
        .size();
}

// Every way a store ends closes what it opened: the lock, the new file, the folder.
TEST_F(ProfileFile, StoresLeaveNoDescriptorOpen) {
    const std::size_t before = OpenDescriptors();
    for (int run = 0; run < 3; ++run) {
        // The rounds store 2, 3 and 4, so this store has something to change each time.
        EXPECT_TRUE(Store("nhod", std::to_string(run + 2).c_str()));  // a first file, then changes
        EXPECT_TRUE(Store("nhod", std::to_string(run + 2).c_str()));  // nothing to change
        ASSERT_EQ(chmod(PathOf("vorl.ini").toLocal8Bit().constData(), 0444), 0);
        EXPECT_FALSE(Store("nhod", "9"));  // refused
        // Without this the first store of the next round would be refused as well.
        ASSERT_EQ(chmod(PathOf("vorl.ini").toLocal8Bit().constData(), 0644), 0);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

// The mode bits of a path, set-group-id and sticky included.
mode_t ModeOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.toLocal8Bit().constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

TEST_F(ProfileFile, PermissionsAreKept) {
    for (const mode_t mode : {0640u, 0604u, 02660u}) {
        // Sets the value back to 4, so that storing 5 really rewrites the file in each round.
        Write(PathOf("vorl.ini"), "[ZERURE]\nnhod=4\n");
        ASSERT_EQ(chmod(PathOf("vorl.ini").toLocal8Bit().constData(), mode), 0);
        // The kernel may silently drop the set-group-id bit in a chmod, so this tells a limit of
        // the surroundings from a fault in the store.
        ASSERT_EQ(ModeOf(PathOf("vorl.ini")), mode) << "the file system keeps " << std::oct << mode;
        EXPECT_TRUE(Store("nhod", "5"));
        EXPECT_EQ(ModeOf(PathOf("vorl.ini")), mode) << std::oct << mode;
    }
}

// What a first store makes: folders that only the user may enter, as the XDG rules ask, and a
// file and a lock as the user's umask allows, the lock never more than the user's own. A folder
// that was there keeps its mode.
// An ACL in the kernel's form: a version, then (tag, permissions, id) entries sorted by tag.
std::string Acl(const std::vector<std::pair<int, int>>& entries, std::uint32_t namedUser) {
    // The caller passes the entries already sorted. Each takes 8 bytes after the 4 of the version,
    // so five entries make 44 bytes. Only ACL_USER entries carry an id, and they all get the same
    // one.
    std::string blob;
    const auto put = [&blob](std::uint32_t value, int bytes) {
        // Lowest byte first, whatever the machine's order: 4242 is 0x1092 and becomes 92 10 00 00.
        for (int i = 0; i < bytes; ++i) blob += char((value >> (8 * i)) & 0xFF);
    };
    put(POSIX_ACL_XATTR_VERSION, 4);
    for (const auto& [tag, permissions] : entries) {
        put(std::uint32_t(tag), 2);
        put(std::uint32_t(permissions), 2);
        put(tag == ACL_USER ? namedUser : std::uint32_t(ACL_UNDEFINED_ID), 4);
    }
    return blob;
}

std::optional<std::string> Attribute(const QString& path, const char* name) {
    char value[256];
    // Asks a link itself, not its target. An attribute over 256 bytes would fail and look like a
    // missing one; the 44-byte ACLs here fit.
    const ssize_t size = lgetxattr(path.toLocal8Bit().constData(), name, value, sizeof value);
    return size < 0 ? std::nullopt : std::optional<std::string>(std::string(value, size));
}

bool SetAttribute(const QString& path, const char* name, const std::string& value) {
    return lsetxattr(path.toLocal8Bit().constData(), name, value.data(), value.size(), 0) == 0;
}

TEST_F(ProfileFile, TheReplacedFileKeepsItsModeAclAndAttributesAndGainsNone) {
    const QString file = PathOf("vorl.ini");
    Write(file, "[ZERURE]\nnhod=2\n");
    // rw- for the owner and for user 4242, r-- for the group, nothing for others: -rw-r-----+
    const std::string acl =
        Acl({{ACL_USER_OBJ, 6}, {ACL_USER, 6}, {ACL_GROUP_OBJ, 4}, {ACL_MASK, 4}, {ACL_OTHER, 0}},
            4242);
    if (!SetAttribute(file, "system.posix_acl_access", acl) ||
        !SetAttribute(file, "user.vorl.note", "kept"))
        GTEST_SKIP() << "no ACLs or user attributes here: " << std::strerror(errno);
    // With an ACL present, the group digit of the mode shows the mask, here 4, not the group's own
    // entry.
    ASSERT_EQ(ModeOf(file), 0640u);
    ASSERT_TRUE(Store("nhod", "5"));
    EXPECT_EQ(Read(file), "[ZERURE]\nnhod=5\n");
    EXPECT_EQ(ModeOf(file), 0640u);
    EXPECT_EQ(Attribute(file, "system.posix_acl_access"), acl);
    EXPECT_EQ(Attribute(file, "user.vorl.note"), "kept");

    // A default ACL of the folder would give user 4242 the new file; the old one had no ACL.
    const std::string inherited =
        Acl({{ACL_USER_OBJ, 7}, {ACL_USER, 7}, {ACL_GROUP_OBJ, 7}, {ACL_MASK, 7}, {ACL_OTHER, 0}},
            4242);
    // Files created in the folder from now on inherit this ACL, including any new file that a
    // store puts in place of the old one.
    ASSERT_TRUE(SetAttribute(m_config, "system.posix_acl_default", inherited));
    ASSERT_EQ(removexattr(file.toLocal8Bit().constData(), "system.posix_acl_access"), 0);
    ASSERT_EQ(removexattr(file.toLocal8Bit().constData(), "user.vorl.note"), 0);
    // Comes after the ACL is removed, because with an ACL in place chmod would change its mask
    // instead of the group's own rights.
    ASSERT_EQ(chmod(file.toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(Store("nhod", "6"));
    EXPECT_EQ(Read(file), "[ZERURE]\nnhod=6\n");
    EXPECT_EQ(ModeOf(file), 0600u);
    // The mode alone would not prove this: an inherited ACL with an empty mask also shows as 0600.
    EXPECT_EQ(Attribute(file, "system.posix_acl_access"), std::nullopt);
    EXPECT_EQ(Attribute(file, "user.vorl.note"), std::nullopt);
}

TEST_F(ProfileFile, AFirstStoreMakesPrivateFoldersAndAFileAsTheUmaskAllows) {
    // The file starts from 0644 and loses the umask's bits: 0644 without 027 is 0640. The lock
    // starts from 0600, which none of these masks reduces.
    const struct {
        mode_t umask;
        mode_t file, lock;
    } cases[] = {{0, 0644, 0600}, {022, 0644, 0600}, {077, 0600, 0600}, {027, 0640, 0600}};
    for (const auto& c : cases) {
        const QString top = m_home.path() + QString("/umask%1").arg(c.umask, 3, 8, QChar('0'));
        ASSERT_TRUE(QDir().mkpath(top));
        // An unusual mode, set by chmod so that no umask alters it, shows whether the store
        // touches a folder that it did not make.
        ASSERT_EQ(chmod(top.toLocal8Bit().constData(), 0751), 0);
        m_config = top + "/a/b";
        qputenv("XDG_CONFIG_HOME", m_config.toUtf8());
        const mode_t before = umask(c.umask);
        const BOOL stored = Store("nhod", "4");
        // Restored before the first assertion, which could leave the test and pass the changed
        // umask on to later ones.
        umask(before);
        ASSERT_TRUE(stored) << std::oct << c.umask;
        EXPECT_EQ(ModeOf(top + "/a"), 0700u) << "umask " << std::oct << c.umask;
        EXPECT_EQ(ModeOf(top + "/a/b"), 0700u) << "umask " << std::oct << c.umask;
        EXPECT_EQ(ModeOf(top), 0751u) << "umask " << std::oct << c.umask;
        EXPECT_EQ(ModeOf(PathOf("vorl.ini")), c.file) << "umask " << std::oct << c.umask;
        EXPECT_EQ(ModeOf(PathOf("vorl.ini.lock")), c.lock) << "umask " << std::oct << c.umask;
        EXPECT_EQ(Read(PathOf("vorl.ini")), "[ZERURE]\nnhod=4\n");
    }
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
        // Each case needs an empty folder, as the previous one left its own kind of vorl.ini.
        // Removing a link does not touch its target, so the FIFO and the folder outlive the
        // rounds.
        QDir(m_config).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_config));
        ASSERT_TRUE(c.make()) << c.what;
        EXPECT_EQ(Load("nhod", 7), 7) << c.what;
        EXPECT_FALSE(Store("nhod", "5")) << c.what;
        // FIFOs and links to devices are listed only with the System flag.
        EXPECT_EQ(QDir(m_config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                  QStringList{"vorl.ini"})
            << c.what << ": no lock beside it";
        // A store that resolved the link before locking would leave its lock here instead.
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

// The link must survive while its target is created, so the store has to resolve a path whose last
// part does not exist yet.
TEST_F(ProfileFile, DanglingSymlinkReadsAsMissingAndIsWrittenThrough) {
    QDir().mkpath(m_config);
    ASSERT_TRUE(QFile::link(m_home.path() + "/later.ini", PathOf("vorl.ini")));
    EXPECT_EQ(Load("nhod", 7), 7);
    EXPECT_TRUE(Store("nhod", "2"));
    EXPECT_TRUE(QFileInfo(PathOf("vorl.ini")).isSymLink());
    EXPECT_EQ(Read(m_home.path() + "/later.ini"), "[ZERURE]\nnhod=2\n");
}

}  // namespace
