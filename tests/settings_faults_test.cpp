// The settings file under faults, with the real code in real processes: writes that fail half
// way, writers killed at any moment, many writers at once, a lock held or left behind, files that
// are no settings file. Nothing may be lost, and nothing may be left behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/text/ini_text.h"

extern char** environ;

namespace {

// Starts the writer with its stderr in `errorLog` when one is given, after the `prefix` command
// (sudo, env); in a cross build it runs under the emulator that runs the tests.
pid_t StartWriter(const std::vector<std::string>& arguments, const std::string& errorLog = {},
                  const std::vector<std::string>& prefix = {}) {
    std::vector<char*> argv;
    for (const std::string& word : prefix) argv.push_back(const_cast<char*>(word.c_str()));
    if (*PROFILE_WRITER_EMULATOR) argv.push_back(const_cast<char*>(PROFILE_WRITER_EMULATOR));
    argv.push_back(const_cast<char*>(PROFILE_WRITER));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorLog.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

int ExitStatusOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll().toStdString();
}

// True when the process has the file open.
bool HasOpen(pid_t process, const std::string& path) {
    const QString folder = QStringLiteral("/proc/%1/fd").arg(process);
    for (const QString& fd : QDir(folder).entryList(QDir::Files | QDir::System)) {
        if (QFile::symLinkTarget(folder + '/' + fd).toStdString() == path) return true;
    }
    return false;
}

class SettingsFaults : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    std::string Path() const { return (m_dir.path() + "/vorl.ini").toStdString(); }
    std::string LockPath() const { return Path() + ".lock"; }
    std::string Read() const { return ReadFile(QString::fromStdString(Path())); }
    void Write(const std::string& text, const std::string& path = {}) const {
        QFile file(QString::fromStdString(path.empty() ? Path() : path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
    }
    QStringList Files() const {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    const QStringList kFileAndLock{"vorl.ini", "vorl.ini.lock"};

    QTemporaryDir m_dir;
};

// The text with these keys set, as a writer that stored them leaves it.
std::string WithKeys(std::string text,
                     const std::vector<std::pair<std::string, std::string>>& keys) {
    for (const auto& [key, value] : keys)
        text = SetIniValue(text, IniEntry::Make("ZERURE", key, value).value());
    return text;
}

std::string OtherLines(int notes) {
    std::string text =
        "; settings of more than Vorl\r\n[OTHER]\r\nname=value\r\n[ZERURE]\r\nnhod=5\r\n";
    for (int i = 0; i < notes; ++i)
        text += "note" + std::to_string(i) + "=" + std::string(40, 'x') + "\r\n";
    return text + "[LAST]\r\nend=1\r\n";
}

TEST_F(SettingsFaults, AWriteThatFailsHalfWayLeavesTheOldFileByteForByte) {
    const struct {
        const char* what;
        std::string old;
        const char* sizeLimit;
    } cases[] = {
        {"180 KB file", OtherLines(4000), "8192"},
        {"4.6 KB file", OtherLines(100), "4096"},
        {"36-byte file", "[ZERURE]\nzerure=1\nnhod=1\nod=1\ndo=6\n", "40"},
    };
    for (const auto& c : cases) {
        Write(c.old);
        const std::string longValue(60, '7');
        EXPECT_EQ(ExitStatusOf(StartWriter(
                      {Path(), "--max-file-size", c.sizeLimit, "nhod=6", "od=" + longValue})),
                  1)
            << c.what;
        EXPECT_EQ(Read(), c.old) << c.what;
        EXPECT_EQ(Files(), kFileAndLock) << c.what << ": no half-written file left behind";
    }
}

TEST_F(SettingsFaults, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFileAndAFreeLock) {
    const std::string old = OtherLines(4000);
    Write(old);
    std::mt19937 random(42);
    for (int attempt = 0; attempt < 40; ++attempt) {
        const pid_t writer = StartWriter({Path(), "--repeat", "1000000", "nhod=#", "od=#"});
        ASSERT_GT(writer, 0);
        // From before the writer's first lock to deep in its loop.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        kill(writer, SIGKILL);
        ExitStatusOf(writer);

        const int lock = open(LockPath().c_str(), O_RDONLY | O_CLOEXEC);
        if (lock >= 0) {
            EXPECT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0)
                << attempt << ": the lock died with its holder";
            close(lock);
        }
        const std::string now = Read();
        const auto nhod = FindIniValue(now, "ZERURE", "nhod");
        ASSERT_TRUE(nhod.has_value()) << attempt;
        const std::string value(*nhod);
        ASSERT_TRUE(now == WithKeys(old, {{"nhod", value}, {"od", value}}) ||
                    (value == "5" && now == old))
            << attempt << ": both keys of one update, or the old file";
    }
    // Whatever a killed writer left does not stop the next one, which cleans it up.
    EXPECT_EQ(ExitStatusOf(StartWriter({Path(), "--lock-wait-ms", "0", "nhod=7"})), 0);
    EXPECT_EQ(IniValueToInt(*FindIniValue(Read(), "ZERURE", "nhod")), 7);
    EXPECT_EQ(Files(), kFileAndLock);
}

TEST_F(SettingsFaults, ALockFileLeftBehindStopsNoWriter) {
    for (const std::string left : {"", "1\n", "4711\nhost\napp\n"}) {
        Write(left, LockPath());
        // A bound of 0: the lock must be free at the first try.
        EXPECT_EQ(ExitStatusOf(StartWriter({Path(), "--lock-wait-ms", "0", "nhod=8"})), 0)
            << "lock file holding '" << left << "'";
        EXPECT_EQ(Read(), "[ZERURE]\nnhod=8\n");
        EXPECT_EQ(Files(), kFileAndLock);
    }
}

TEST_F(SettingsFaults, ManyCopiesClosingAtOnceLeaveTheWholeRunOfOne) {
    const std::string old = OtherLines(4000);
    Write(old);
    std::vector<pid_t> writers;
    for (int n = 1; n <= 6; ++n) {
        const std::string v = std::to_string(n);
        writers.push_back(StartWriter({Path(), "--wait-for-ever", "--repeat", "15", "zerure=" + v,
                                       "nhod=" + v + v, "od=" + v + v + v, "do=" + v + v + v + v}));
    }
    for (const pid_t writer : writers) EXPECT_EQ(ExitStatusOf(writer), 0);

    const std::string now = Read();
    const std::string v(*FindIniValue(now, "ZERURE", "zerure"));
    EXPECT_EQ(
        now,
        WithKeys(old, {{"zerure", v}, {"nhod", v + v}, {"od", v + v + v}, {"do", v + v + v + v}}));
    EXPECT_EQ(Files(), kFileAndLock);
}

// Holds the lock of the settings file, as another copy of Vorl storing at that moment does.
class HeldLock {
public:
    explicit HeldLock(const std::string& path)
        : m_fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        m_held = m_fd >= 0 && flock(m_fd, LOCK_EX) == 0;
    }
    ~HeldLock() { Release(); }
    bool Held() const { return m_held; }
    void Release() {
        if (m_fd >= 0) close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
    bool m_held = false;
};

// Waits until the writer blocks on the lock; true when it does. Otherwise the writer has ended,
// or, after a count of looks, is ended, so that nothing outlives the test.
// True once the writer has come to the lock, which another process holds, and waits there.
bool WaitsForTheLock(pid_t writer, const std::string& lockPath) {
    for (int look = 0; look < 200'000; ++look) {
        if (HasOpen(writer, lockPath)) return true;
        if (waitpid(writer, nullptr, WNOHANG) != 0) return false;
        std::this_thread::yield();
    }
    kill(writer, SIGKILL);
    ExitStatusOf(writer);
    return false;
}

TEST_F(SettingsFaults, AWriterFacingAHeldLockGivesUpAfterItsBoundAndNotBefore) {
    const std::string old = OtherLines(10);
    Write(old);
    HeldLock other(LockPath());
    ASSERT_TRUE(other.Held());

    QTemporaryDir logs;
    const std::string errorLog = (logs.path() + "/stderr").toStdString();
    const auto bound = std::chrono::milliseconds(300);
    const auto started = std::chrono::steady_clock::now();
    const pid_t writer =
        StartWriter({Path(), "--lock-wait-ms", std::to_string(bound.count()), "nhod=9"}, errorLog);
    ASSERT_GT(writer, 0);
    EXPECT_EQ(ExitStatusOf(writer), 1);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_GE(took, bound) << "it gave up before its bound";
    EXPECT_LT(took, 10 * bound) << "it waited far past its bound";
    EXPECT_EQ(Read(), old);
    const std::string said = ReadFile(QString::fromStdString(errorLog));
    EXPECT_NE(said.find("held by another process"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(SettingsFaults, AWriterWithTheProgramsBoundWaitsForALockFreedLaterAndStores) {
    const std::string old = OtherLines(10);
    Write(old);
    HeldLock other(LockPath());
    ASSERT_TRUE(other.Held());

    const pid_t patient = StartWriter({Path(), "nhod=9"});
    ASSERT_GT(patient, 0);
    ASSERT_TRUE(WaitsForTheLock(patient, LockPath())) << "it went on without the lock";
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(waitpid(patient, nullptr, WNOHANG), 0) << "it gave up within a second";
    EXPECT_EQ(Read(), old);
    other.Release();
    EXPECT_EQ(ExitStatusOf(patient), 0);
    EXPECT_EQ(Read(), WithKeys(old, {{"nhod", "9"}}));
}

TEST_F(SettingsFaults, ALockFileTheWriterMayNotWriteStillLocks) {
    // Made by another user, as root leaves it after running Vorl once.
    Write("", LockPath());
    std::vector<std::string> arguments{Path(), "--lock-wait-ms", "0", "nhod=4"};
    if (geteuid() == 0) {
        ASSERT_EQ(chmod(m_dir.path().toLocal8Bit().constData(), 0777), 0);
        arguments.insert(arguments.begin() + 1, {"--as-user", "65534"});
    } else {
        ASSERT_EQ(chmod(LockPath().c_str(), 0444), 0);
    }
    EXPECT_EQ(ExitStatusOf(StartWriter(arguments)), 0);
    EXPECT_EQ(Read(), "[ZERURE]\nnhod=4\n");
}

TEST_F(SettingsFaults, AFolderTheWriterMayNotWriteStoresNothingAndSaysWhy) {
    if (geteuid() != 0) GTEST_SKIP() << "another user needs root";
    Write("[ZERURE]\nnhod=2\n");
    ASSERT_EQ(chmod(m_dir.path().toLocal8Bit().constData(), 0755), 0);
    ASSERT_EQ(chmod(Path().c_str(), 0666), 0);
    QTemporaryDir logs;
    const std::string errorLog = (logs.path() + "/stderr").toStdString();
    ASSERT_EQ(chmod(logs.path().toLocal8Bit().constData(), 0777), 0);
    EXPECT_EQ(ExitStatusOf(StartWriter({Path(), "--as-user", "65534", "nhod=4"}, errorLog)), 1);
    const std::string said = ReadFile(QString::fromStdString(errorLog));
    EXPECT_EQ(said, "vorl.settings: settings not stored: cannot open the lock " + LockPath() +
                        ": Permission denied\n");
    EXPECT_EQ(Read(), "[ZERURE]\nnhod=2\n");
}

TEST_F(SettingsFaults, AStoreThatRunsOutOfMemorySaysSoAndLeavesTheFile) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator ends the process where the plain one throws";
#endif
#ifdef VORL_UNDER_EMULATOR
    GTEST_SKIP() << "qemu-user keeps an address-space limit to itself";
#endif
    // Some 43 MB, within the size that is read: the copies of it that an update takes do not fit
    // in 60 MB more.
    const std::string old = OtherLines(860'000);
    Write(old);
    QTemporaryDir logs;
    const std::string errorLog = (logs.path() + "/stderr").toStdString();
    EXPECT_EQ(ExitStatusOf(StartWriter({Path(), "--more-memory", "60000000", "nhod=4"}, errorLog)),
              1);
    EXPECT_EQ(ReadFile(QString::fromStdString(errorLog)),
              "vorl.settings: settings not stored: " + Path() + ": out of memory\n");
    EXPECT_TRUE(Read() == old) << "the file is as it was";
    EXPECT_EQ(Files(), kFileAndLock);
}

// Root's part of a test: run directly where the tests run as root, else through sudo; the user's
// part is then nobody's where the tests run as root, else the one who runs them.
struct RootAndUser {
    bool root = geteuid() == 0;
    uid_t user = root ? 65534 : geteuid();
    gid_t group = root ? 65534 : getegid();

    static bool Available() {
        return geteuid() == 0 || std::system("sudo -n true >/dev/null 2>&1") == 0;
    }
    std::vector<std::string> Prefix() const {
        return root ? std::vector<std::string>{} : std::vector<std::string>{"sudo", "-n"};
    }
    // A shell command of root's; the paths in it hold no quotes.
    int Run(const std::string& command) const {
        return std::system(((root ? "sh -c '" : "sudo -n sh -c '") + command + "'").c_str());
    }
    // A folder of the user's.
    void MakeFolder(const std::string& path) const {
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        if (root) {
            ASSERT_EQ(chown(path.c_str(), user, group), 0);
        }
    }
};

// A link that a user planted in their folder, to a file that only root may read or write, as
// `ln -s /etc/sudoers ~/.config/vorl.ini` would: root's run stores as the user would, and so
// reaches nothing there.
TEST_F(SettingsFaults, ARunAsRootFollowsAUsersLinksWithTheUsersRights) {
#ifdef VORL_UNDER_EMULATOR
    GTEST_SKIP() << "left to the native build";
#endif
    if (!RootAndUser::Available()) GTEST_SKIP() << "needs root, or sudo without a password";
    const RootAndUser as;
    const std::string top = m_dir.path().toStdString();
    ASSERT_EQ(chmod(top.c_str(), 0755), 0);
    const std::string secret = top + "/root-only";
    const std::string target = secret + "/file";
    ASSERT_EQ(as.Run("mkdir -m 0700 " + secret + " && echo root > " + target + " && chmod 0600 " +
                     target),
              0);
    const std::string home = top + "/home";
    as.MakeFolder(home);
    const std::string link = home + "/vorl.ini";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), as.user, as.group), 0);

    QTemporaryDir logs;
    const std::string errorLog = (logs.path() + "/stderr").toStdString();
    ASSERT_EQ(chmod(logs.path().toLocal8Bit().constData(), 0777), 0);
    EXPECT_EQ(
        ExitStatusOf(StartWriter({link, "--lock-wait-ms", "0", "nhod=4"}, errorLog, as.Prefix())),
        1);
    EXPECT_EQ(
        ReadFile(QString::fromStdString(errorLog)),
        "vorl.settings: settings not stored: cannot inspect " + target + ": Permission denied\n");
    // Root's file as it was, and nothing beside it.
    EXPECT_EQ(
        as.Run("test \"$(cat " + target + ")\" = root && test \"$(ls -A " + secret + ")\" = file"),
        0);
    EXPECT_EQ(as.Run("rm -r " + secret), 0);
}

// A lock that a run of an older Vorl left root's in the user's folder goes back to the user, and
// a root file linked there under the lock's name stays root's.
TEST_F(SettingsFaults, ARunAsRootGivesBackOnlyTheLockThatRootLeft) {
#ifdef VORL_UNDER_EMULATOR
    GTEST_SKIP() << "left to the native build";
#endif
    if (!RootAndUser::Available()) GTEST_SKIP() << "needs root, or sudo without a password";
    const RootAndUser as;
    const std::string top = m_dir.path().toStdString();
    ASSERT_EQ(chmod(top.c_str(), 0755), 0);
    const struct {
        const char* what;
        bool linked;
        bool given;
        int status;  // a link is no lock: nothing is stored
    } cases[] = {{"an old lock of root's", false, true, 0},
                 {"a root file linked there", true, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string home = top + "/" + (c.linked ? "linked" : "plain");
        as.MakeFolder(home);
        const std::string lock = home + "/vorl.ini.lock";
        const std::string rootFile = c.linked ? top + "/root-file" : lock;
        ASSERT_EQ(as.Run("touch " + rootFile + " && chmod 0600 " + rootFile), 0);
        if (c.linked) {
            ASSERT_EQ(symlink(rootFile.c_str(), lock.c_str()), 0);
        }
        EXPECT_EQ(ExitStatusOf(StartWriter({home + "/vorl.ini", "--lock-wait-ms", "0", "nhod=4"},
                                           {}, as.Prefix())),
                  c.status);
        struct stat status {};
        ASSERT_EQ(stat(rootFile.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, c.given ? as.user : 0);
        EXPECT_EQ(as.Run("rm -f " + rootFile), 0);
    }
}

// A writer run as root in a user's configuration folder, as `sudo -E vorl` runs Vorl, before and
// after the user's own runs: whatever it makes there is the user's, and the user goes on storing.
TEST_F(SettingsFaults, ARunAsRootInAUsersFolderLeavesItAllToTheUser) {
#ifdef VORL_UNDER_EMULATOR
    GTEST_SKIP() << "left to the native build";
#endif
    // Where the tests run as root, the user is nobody; else the one who runs them, with sudo.
    const bool root = geteuid() == 0;
    if (!root && std::system("sudo -n true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs root, or sudo without a password";
    const uid_t user = root ? 65534 : geteuid();
    const gid_t group = root ? 65534 : getegid();
    ASSERT_EQ(chmod(m_dir.path().toLocal8Bit().constData(), 0755), 0);
    const struct {
        const char* what;
        std::vector<bool> asRoot;
    } orders[] = {{"root first", {true, false}}, {"the user first", {false, true, false}}};
    for (const auto& order : orders) {
        const std::string home = (m_dir.path() + "/" + order.what).toStdString();
        ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
        if (root) {
            ASSERT_EQ(chown(home.c_str(), user, group), 0);
        }
        const std::string config = home + "/.config/vorl";
        int run = 0;
        for (const bool asRoot : order.asRoot) {
            ++run;
            std::vector<std::string> prefix{"env", "XDG_CONFIG_HOME=" + config};
            std::vector<std::string> arguments{"vorl.ini", "--lock-wait-ms", "0"};
            if (asRoot && !root) prefix.insert(prefix.begin(), {"sudo", "-n"});
            if (!asRoot && root) arguments.insert(arguments.end(), {"--as-user", "65534"});
            arguments.push_back("nhod=" + std::to_string(run));
            EXPECT_EQ(ExitStatusOf(StartWriter(arguments, {}, prefix)), 0)
                << order.what << ", run " << run << (asRoot ? " as root" : " as the user");
            for (const std::string& made :
                 {home + "/.config", config, config + "/vorl.ini", config + "/vorl.ini.lock"}) {
                struct stat status {};
                ASSERT_EQ(lstat(made.c_str(), &status), 0) << made;
                EXPECT_EQ(status.st_uid, user) << order.what << ", run " << run << ": " << made;
                EXPECT_EQ(status.st_gid, group) << order.what << ", run " << run << ": " << made;
            }
        }
        EXPECT_EQ(ReadFile(QString::fromStdString(config + "/vorl.ini")),
                  "[ZERURE]\nnhod=" + std::to_string(run) + "\n")
            << order.what;
    }
}

}  // namespace
