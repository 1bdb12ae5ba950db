// Where the settings go: through symlinked folders and chains of links, by the XDG rules, and
// what a store says when it cannot store.

#include <dirent.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/settings/profile.h"
#include "platform/settings/settings_file.h"
#include "platform/settings/settings_path.h"

namespace {

// Keeps the lines of the settings store's logging category while it lives.
class SettingsLines {
public:
    // Installing the handler before setting the pointer is harmless, since Keep drops messages
    // while s_lines is null. The pointer is shared by the whole class, so two of these must not
    // overlap: the first to end would silence the other.
    SettingsLines() : m_previous(qInstallMessageHandler(Keep)) { s_lines = &m_lines; }
    ~SettingsLines() {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    const std::string& Text() const { return m_lines; }

private:
    static void Keep(QtMsgType, const QMessageLogContext& context, const QString& text) {
        // Messages of other categories are swallowed, not passed on to the previous handler.
        if (s_lines && context.category && std::string_view(context.category) == "vorl.settings")
            *s_lines += text.toStdString() + "\n";
    }
    // Static because Qt takes a plain function pointer as its message handler, which leaves no
    // room for an object.
    static inline std::string* s_lines = nullptr;
    std::string m_lines;
    QtMessageHandler m_previous;
};

// Sets an environment variable, or unsets it for nullopt, until the end of the scope.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, std::optional<std::string> value) : m_name(name) {
        // The old value is copied before setenv or unsetenv runs, because either may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    // A variable that was unset before is unset again, not left behind as an empty string.
    ~EnvironmentVariable() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

class SettingsPaths : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running without a usable folder. Each test
    // gets its own fixture object, hence its own empty folder.
    void SetUp() override { ASSERT_TRUE(m_home.isValid()); }

    std::string Home() const { return m_home.path().toStdString(); }
    static std::string Read(const std::string& path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<none>";
    }
    static void Write(const std::string& path, const std::string& text) {
        QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
    }
    static void Link(const std::string& target, const std::string& link) {
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0) << link;
    }
    // The names in a folder, as bytes, since a name need not be UTF-8.
    static std::set<std::string> Entries(const std::string& folder) {
        std::set<std::string> names;
        if (DIR* listing = opendir(folder.c_str())) {
            while (const dirent* entry = readdir(listing)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") names.insert(name);
            }
            closedir(listing);
        }
        return names;
    }
    static bool Exists(const std::string& path) {
        struct stat status {};
        return lstat(path.c_str(), &status) == 0;
    }
    // Stores nhod=<value> with the configuration folder at `config`; what it said.
    static std::string Store(const std::optional<std::string>& config, const char* value,
                             BOOL expected) {
        EnvironmentVariable xdg("XDG_CONFIG_HOME", config);
        SettingsLines said;
        EXPECT_EQ(WritePrivateProfileString("ZERURE", "nhod", value, "vorl.ini"), expected);
        return said.Text();
    }
    static int Load(const std::optional<std::string>& config) {
        EnvironmentVariable xdg("XDG_CONFIG_HOME", config);
        return GetPrivateProfileInt("ZERURE", "nhod", -1, "vorl.ini");
    }

    QTemporaryDir m_home;
};

TEST_F(SettingsPaths, LinksAreFollowedAsTheKernelFollowsThem) {
    const struct {
        const char* what;
        std::function<void(const std::string& home)> make;
        const char* real;  // the file that holds the settings, under the home folder
    } cases[] = {
        {"a dotfiles layout: a linked folder and a relative link with ..",
         [](const std::string& home) {
             ASSERT_EQ(mkdir((home + "/dotfiles").c_str(), 0700), 0);
             ASSERT_EQ(mkdir((home + "/dotfiles/config").c_str(), 0700), 0);
             Link("dotfiles/config", home + "/.config");
             // The .. starts from the real folder: dotfiles/config/../vorl.ini is
             // dotfiles/vorl.ini. Folding the path as text, .config/../vorl.ini, would end at
             // vorl.ini right under the home folder, which the loop below checks for.
             Link("../vorl.ini", home + "/dotfiles/config/vorl.ini");
         },
         "/dotfiles/vorl.ini"},
        {"a chain of two links",
         [](const std::string& home) {
             ASSERT_EQ(mkdir((home + "/.config").c_str(), 0700), 0);
             Link("link2", home + "/.config/vorl.ini");
             // Resolved from .config, where link2 lies, this gives elsewhere/real.ini under the
             // home folder. The links dangle until the folder and the file are made.
             Link("../elsewhere/real.ini", home + "/.config/link2");
             ASSERT_EQ(mkdir((home + "/elsewhere").c_str(), 0700), 0);
         },
         "/elsewhere/real.ini"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, as both cases make their own .config.
        QTemporaryDir scratch;
        const std::string home = scratch.path().toStdString();
        c.make(home);
        Write(home + c.real, "[ZERURE]\nnhod=4\n");
        EXPECT_EQ(Load(home + "/.config"), 4) << c.what;
        EXPECT_EQ(Store(home + "/.config", "7", TRUE), "") << c.what;
        // Reading through the real path shows that the store changed the target and did not make a
        // new file elsewhere.
        EXPECT_EQ(Read(home + c.real), "[ZERURE]\nnhod=7\n") << c.what;
        EXPECT_TRUE(Exists(home + c.real + ".lock")) << c.what << ": the lock beside the file";
        EXPECT_FALSE(Exists(home + "/vorl.ini") || Exists(home + "/vorl.ini.lock")) << c.what;
        EXPECT_EQ(Load(home + "/.config"), 7) << c.what;
    }
}

TEST_F(SettingsPaths, AFailedStoreSaysWhereAndWhyInOneLine) {
    const std::string home = Home();
    Write(home + "/plain", "not a folder");
    // Each link names the other, so resolving either never ends. symlink does not check its
    // target, so the first can be made before the second exists.
    Link("loop2", home + "/loop1");
    Link("loop1", home + "/loop2");
    const std::string tooLong = home + "/" + std::string(PATH_MAX, 'x');
    Write(home + "/big/vorl.ini", "");
    // truncate extends the file to one byte over the limit without writing any data.
    ASSERT_EQ(truncate((home + "/big/vorl.ini").c_str(), off_t(kLargestSettingsFile) + 1), 0);
    Write(home + "/full/vorl.ini", "");
    // Leaves room for four bytes, while the section line and nhod=5 with their newlines need 16.
    // The file can thus still be read, but not stored with the new key.
    ASSERT_EQ(truncate((home + "/full/vorl.ini").c_str(), off_t(kLargestSettingsFile) - 4), 0);
    const struct {
        const char* what;
        std::string config;
        // Only a part of the line, searched for anywhere in it, so the exact wording around it may
        // change.
        std::string said;  // in the one line, after "settings not stored: "
    } cases[] = {
        {"a plain file as the folder", home + "/plain", "cannot use " + home + "/plain: Not a"},
        {"a plain file on the way", home + "/plain/config", home + "/plain/config: Not a"},
        // A newline, an escape, a CSI of the C1 set and a backslash that would read as a newline.
        {"controls in the path", home + "/plain/a\nb\x1b[31m\xc2\x9b\\x0a",
         home + "/plain/a\\x0ab\\x1b[31m\\u009b\\\\x0a: Not a"},
        // Latin-1 bytes, as an old folder name holds them, told apart; UTF-8 as it stands.
        {"bytes that are not UTF-8", home + "/plain/p\xe9\xff/\xc3\xa9",
         home + "/plain/p\\xe9\\xff/\xc3\xa9: Not a"},
        {"a loop of links", home + "/loop1/config", "Too many levels of symbolic links"},
        {"a path past PATH_MAX", tooLong, "File name too long"},
        {"a folder that cannot be made", "/proc/self/nope", "/proc/self/nope: "},
        {"a file over the size limit", home + "/big",
         "cannot read " + home + "/big/vorl.ini: File too large"},
        {"a file that would grow past the limit", home + "/full",
         home + "/full/vorl.ini: it would grow past"},
    };
    for (const auto& c : cases) {
        const std::string said = Store(c.config, "5", FALSE);
        // The handler adds one newline per message, so a count of one means a single message with
        // no raw newline from the path inside it.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
        EXPECT_TRUE(said.starts_with("settings not stored: ")) << c.what << ": " << said;
        // The byte is taken as unsigned because a plain char may be signed: 0xe9 would then be -23
        // and be counted as a control.
        EXPECT_EQ(std::count_if(said.begin(), said.end(),
                                [](unsigned char byte) { return byte < 0x20 && byte != '\n'; }),
                  0)
            << c.what << ": " << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    }
    EXPECT_EQ(Read(home + "/plain"), "not a folder");
    struct stat full {};
    ASSERT_EQ(stat((home + "/full/vorl.ini").c_str(), &full), 0);
    EXPECT_EQ(std::size_t(full.st_size), kLargestSettingsFile - 4) << "the full file is left alone";
}

// A file at the size bound is read, as one byte more is not (above). A store that lands on the
// bound is left untried: it writes and syncs 64 MiB, which takes seconds, and minutes under the
// emulator.
TEST_F(SettingsPaths, AFileAtTheSizeBoundIsRead) {
    const std::string head = "[ZERURE]\nnhod=4\npad=";
    const std::string config = Home() + "/config";
    Write(config + "/vorl.ini",
          head + std::string(kLargestSettingsFile - head.size() - 1, 'x') + "\n");
    struct stat status {};
    ASSERT_EQ(stat((config + "/vorl.ini").c_str(), &status), 0);
    ASSERT_EQ(std::size_t(status.st_size), kLargestSettingsFile);
    EXPECT_EQ(Load(config), 4);
}

// Runs the work on a thread with a stack of `bytes`, as a low `ulimit -s` leaves the program.
void OnSmallStack(std::size_t bytes, std::function<void()> work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    // The call fails for a stack smaller than the system's minimum, and the assertion then returns
    // without running the work.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    // A lambda without captures converts to the function pointer that pthread_create wants; the
    // work itself travels through the void pointer.
    const auto run = [](void* job) -> void* {
        (*static_cast<std::function<void()>*>(job))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
    // Waiting here keeps `work` and everything it captured by reference alive until the thread is
    // done, and lets the caller read the results.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST_F(SettingsPaths, FoldersAsDeepAsAPathCanReachAreMadeOnASmallStack) {
    // One-letter folders down to where the lock's path just fits in PATH_MAX: some 2000 levels.
    const std::size_t room = PATH_MAX - 1 - Home().size() - std::string("/vorl.ini.lock").size();
    std::string config = Home();
    // Each level adds two bytes, hence the half. With a PATH_MAX of 4096 and a home path of 15
    // bytes, room is 4095 - 15 - 14 = 4066, which gives 2033 levels.
    for (std::size_t level = 0; level < room / 2; ++level) config += "/d";
    // Stays in place if the thread cannot be started, so the check for an empty string fails.
    std::string said = "<not run>";
    // 256 KiB over some 2000 levels is about 130 bytes a level, so making the folders by one
    // nested call per level would be likely to overflow the stack.
    OnSmallStack(256 * 1024, [&] { said = Store(config, "7", TRUE); });
    EXPECT_EQ(said, "");
    EXPECT_EQ(Read(config + "/vorl.ini"), "[ZERURE]\nnhod=7\n");
}

// Names that a shell, a format string, a path cut at a blank or a dot, or a test for "." and ".."
// would take apart: each holds the file and its lock where they belong, from XDG_CONFIG_HOME and
// from HOME, with nothing made beside them.
TEST_F(SettingsPaths, OddFolderNamesHoldTheFileAndItsLockAndNothingElse) {
    const std::string names[] = {
        "a b",   " lead",     "trail ",  "..dots", "end.", "...",  "x..y",
        "-dash", "tab\tname", "star*?[", "$HOME",  "~",    "%s%n", "\xc3\xa4 \xc3\xb6",
        "p\xe9", ".vorl.ini"};
    for (const std::string& name : names) {
        for (const bool fromHome : {false, true}) {
            const std::string root =
                Home() + (fromHome ? "/home-" : "/xdg-") + std::to_string(&name - names);
            const std::string folder =
                fromHome ? root + "/" + name + "/.config" : root + "/" + name + "/" + name;
            EnvironmentVariable homeVariable("HOME", root + "/" + name);
            const std::optional<std::string> xdg =
                fromHome ? std::nullopt : std::optional<std::string>(folder);
            const std::string what = (fromHome ? "HOME " : "XDG_CONFIG_HOME ") + folder;
            EXPECT_EQ(Store(xdg, "7", TRUE), "") << what;
            EXPECT_EQ(Load(xdg), 7) << what;
            EXPECT_TRUE(Exists(folder + "/vorl.ini") && Exists(folder + "/vorl.ini.lock")) << what;
            EXPECT_EQ(Entries(root), std::set<std::string>({name})) << what;
            EXPECT_EQ(Entries(folder), std::set<std::string>({"vorl.ini", "vorl.ini.lock"}))
                << what;
        }
    }
}

TEST_F(SettingsPaths, TheFolderFollowsTheXdgRules) {
    const std::string home = Home();
    const struct {
        const char* what;
        std::optional<std::string> xdg, homeVariable;
        std::string folder;
    } cases[] = {
        {"an absolute XDG_CONFIG_HOME", "/somewhere/config", home, "/somewhere/config"},
        {"a relative XDG_CONFIG_HOME is ignored", "config", home, home + "/.config"},
        {"an empty XDG_CONFIG_HOME is ignored", "", home, home + "/.config"},
    };
    for (const auto& c : cases) {
        EnvironmentVariable xdg("XDG_CONFIG_HOME", c.xdg);
        EnvironmentVariable homeVariable("HOME", c.homeVariable);
        const SettingsPath folder = ConfigFolder();
        // Stops before std::get, which throws when the variant holds its other alternative.
        ASSERT_TRUE(std::holds_alternative<std::string>(folder)) << c.what;
        EXPECT_EQ(std::get<std::string>(folder), c.folder) << c.what;
    }
    // Without a usable HOME, the password database's home; never the root of the file system.
    for (const std::optional<std::string>& unusable : {std::optional<std::string>(), {""}, {"x"}}) {
        EnvironmentVariable xdg("XDG_CONFIG_HOME", std::nullopt);
        // The three values in turn: unset, empty and a relative path.
        EnvironmentVariable homeVariable("HOME", unusable);
        const SettingsPath folder = ConfigFolder();
        // The other alternative is accepted without a check, since whether the password database
        // has a home depends on the machine.
        if (const auto* path = std::get_if<std::string>(&folder)) {
            // This is what an empty HOME would give if .config were simply appended to it.
            EXPECT_NE(*path, "/.config");
            EXPECT_TRUE(path->starts_with('/') && path->ends_with("/.config")) << *path;
        }
    }
}

// The kernel's rule in every shape, for any user who runs the tests: the real link of another
// user's below needs root to plant.
TEST(ProtectedSymlinks, OnlyAnotherUsersLinkInAStickyFolderThatOthersMayWriteIsRefused) {
    // Plain numbers put into hand-filled stat structures; no such users have to exist.
    constexpr uid_t kFolderOwner = 0, kLinkOwner = 1000, kUser = 2000;
    struct Case {
        mode_t folderMode;
        uid_t linkOwner;
        bool refused;
    } cases[] = {
        {01777, kLinkOwner, true},     // another user's link in /tmp
        {01002, kLinkOwner, true},     // sticky and writable by others is enough
        {01777, kUser, false},         // the user's own link
        {01777, kFolderOwner, false},  // the folder owner's link
        {00777, kLinkOwner, false},    // not sticky
        {01775, kLinkOwner, false},    // others may not write
    };
    for (const Case& c : cases) {
        struct stat folder {};
        folder.st_mode = S_IFDIR | c.folderMode;
        folder.st_uid = kFolderOwner;
        struct stat link {};
        link.st_mode = S_IFLNK | 0777;
        link.st_uid = c.linkOwner;
        // The refusal needs both the sticky bit 01000 and the others-write bit 0002 in the
        // folder's mode: 01002 has both, 00777 lacks the first and 01775 the second. Even then, a
        // link owned by the user or by the folder's owner is followed.
        EXPECT_EQ(RefusedAsProtectedSymlink(folder, link, kUser), c.refused)
            << std::oct << "folder " << c.folderMode << std::dec << ", link of " << c.linkOwner;
    }
}

TEST_F(SettingsPaths, NobodyElseCanTakeTheLockOrPlantALink) {
    const std::string config = Home() + "/config";
    EXPECT_EQ(Store(config, "3", TRUE), "");
    struct stat lock {};
    ASSERT_EQ(stat((config + "/vorl.ini.lock").c_str(), &lock), 0);
    // With no rights for group or others, another ordinary user cannot open the lock file and hold
    // it.
    EXPECT_EQ(lock.st_mode & 0777, 0600u);

    // The checks above run for every user; only the rest is skipped.
    if (geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
    // A link of another user's in a folder that everyone may write, as /tmp is.
    const std::string shared = Home() + "/shared";
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    // mkdir's mode is cut down by the umask, so chmod sets the sticky bit and the write bits for
    // everyone.
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    Write(Home() + "/secret", "root's own\n");
    ASSERT_EQ(chmod((Home() + "/secret").c_str(), 0600), 0);
    // One target exists and the other does not, so both overwriting a file and creating one
    // through the link are covered.
    for (const std::string& target : {Home() + "/secret", Home() + "/nowhere/vorl.ini"}) {
        Link(target, shared + "/vorl.ini");
        // lchown changes the link, not its target. The new owner is neither root, who runs this
        // part, nor the folder's owner, who is root too.
        ASSERT_EQ(lchown((shared + "/vorl.ini").c_str(), 65534, 65534), 0);
        const std::string said = Store(shared, "9", FALSE);
        EXPECT_NE(said.find("refusing to follow " + shared + "/vorl.ini"), std::string::npos)
            << said;
        // Frees the name for the next round's link; the target stays.
        ASSERT_EQ(unlink((shared + "/vorl.ini").c_str()), 0);
    }
    EXPECT_EQ(Read(Home() + "/secret"), "root's own\n");
    EXPECT_FALSE(Exists(Home() + "/nowhere"));
    // The refusal has to come before a lock is made beside the link's target.
    EXPECT_FALSE(Exists(Home() + "/secret.lock"));
}

}  // namespace
