// The settings file under faults, with the real code in real processes: a write that fails half
// way, a writer killed at any moment, two writers at once. Nothing may be lost.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/ini_text.h"

extern char** environ;

namespace {

pid_t StartWriter(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(PROFILE_WRITER)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, PROFILE_WRITER, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

int ExitStatusOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SettingsFaults : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    std::string Path() const { return (m_dir.path() + "/vorl.ini").toStdString(); }
    std::string Read() const {
        QFile file(QString::fromStdString(Path()));
        if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
        return file.readAll().toStdString();
    }
    void Write(const std::string& text) const {
        QFile file(QString::fromStdString(Path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
    }
    QStringList Files() const {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir m_dir;
};

// The text without the lines of these keys, to compare everything else.
std::string WithoutKeys(std::string text, std::initializer_list<const char*> keys) {
    for (const char* key : keys) text = SetIniValue(text, "ZERURE", key, "");
    std::string kept;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        bool isKey = false;
        for (const char* key : keys) isKey = isKey || line.rfind(std::string(key) + "=", 0) == 0;
        if (!isKey) kept += line;
        start = end;
    }
    return kept;
}

std::string OtherLines() {
    std::string text =
        "; settings of more than Vorl\r\n[OTHER]\r\nname=value\r\n[ZERURE]\r\nnhod=5\r\n";
    for (int i = 0; i < 4000; ++i)
        text += "note" + std::to_string(i) + "=" + std::string(40, 'x') + "\r\n";
    return text + "[LAST]\r\nend=1\r\n";
}

TEST_F(SettingsFaults, AWriteThatFailsHalfWayLeavesTheOldFileByteForByte) {
    const std::string old = OtherLines();
    Write(old);
    EXPECT_EQ(ExitStatusOf(StartWriter({Path(), "--max-file-size", "8192", "nhod=6"})), 1);
    EXPECT_EQ(Read(), old);
    EXPECT_EQ(Files(), QStringList{"vorl.ini"}) << "no half-written file left behind";
}

TEST_F(SettingsFaults, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    const std::string old = OtherLines();
    Write(old);
    std::mt19937 random(42);
    for (int attempt = 0; attempt < 25; ++attempt) {
        const pid_t writer = StartWriter({Path(), "--repeat", "1000000", "nhod=#", "od=#"});
        ASSERT_GT(writer, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
        kill(writer, SIGKILL);
        ExitStatusOf(writer);
        const std::string now = Read();
        ASSERT_EQ(WithoutKeys(now, {"nhod", "od"}), WithoutKeys(old, {"nhod", "od"})) << attempt;
        ASSERT_TRUE(FindIniValue(now, "ZERURE", "nhod").has_value()) << attempt;
    }
    // A lock left by a killed writer does not stop the next one.
    EXPECT_EQ(ExitStatusOf(StartWriter({Path(), "nhod=7"})), 0);
    EXPECT_EQ(IniValueToInt(*FindIniValue(Read(), "ZERURE", "nhod")), 7);
}

TEST_F(SettingsFaults, TwoWritersAtOnceLeaveOneValueOfEitherForEachKey) {
    const std::string old = OtherLines();
    Write(old);
    const pid_t first =
        StartWriter({Path(), "--repeat", "60", "zerure=1", "nhod=11", "od=111", "do=1111"});
    const pid_t second =
        StartWriter({Path(), "--repeat", "60", "zerure=2", "nhod=22", "od=222", "do=2222"});
    EXPECT_EQ(ExitStatusOf(first), 0);
    EXPECT_EQ(ExitStatusOf(second), 0);
    const std::string now = Read();
    const struct {
        const char* key;
        int first, second;
    } keys[] = {{"zerure", 1, 2}, {"nhod", 11, 22}, {"od", 111, 222}, {"do", 1111, 2222}};
    for (const auto& k : keys) {
        const auto value = FindIniValue(now, "ZERURE", k.key);
        ASSERT_TRUE(value.has_value()) << k.key;
        const int read = IniValueToInt(*value);
        EXPECT_TRUE(read == k.first || read == k.second) << k.key << "=" << read;
        EXPECT_EQ(now.find("\n" + std::string(k.key) + "="),
                  now.rfind("\n" + std::string(k.key) + "="))
            << "one line for " << k.key;
    }
    EXPECT_EQ(WithoutKeys(now, {"zerure", "nhod", "od", "do"}),
              WithoutKeys(old, {"zerure", "nhod", "od", "do"}));
}

}  // namespace
