// The settings file on Windows: stored whole under its lock, and left as it was whenever a store
// cannot finish.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/types.h"
#include "platform/settings/profile_store.h"

namespace {
using std::chrono_literals::operator""ms;

// Each test gets a folder of its own, named from the process id and the test name, so tests
// running side by side do not touch each other's files. The settings file itself is not created
// here: a test starts without one and writes it if needed.
class WindowsStore : public testing::Test {
protected:
    void SetUp() override {
        char temporary[MAX_PATH]{};
        // Zero means failure. The path returned ends in a backslash, so the folder name is
        // appended directly.
        ASSERT_GT(GetTempPathA(MAX_PATH, temporary), 0u);
        m_folder = temporary + std::string("vorl-store-") + std::to_string(GetCurrentProcessId()) +
                   "-" + testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_TRUE(CreateDirectoryA(m_folder.c_str(), nullptr)) << GetLastError();
        m_file = m_folder + "\\vorl.ini";
    }
    void TearDown() override {
        // RemoveDirectoryA takes only empty folders, so the files go first. Names a test never
        // created simply fail to delete, which is ignored.
        for (const char* name : {"\\vorl.ini", "\\vorl.ini.lock", "\\vorl.ini.new"})
            DeleteFileA((m_folder + name).c_str());
        // One test makes a folder of this name, which DeleteFileA cannot remove.
        RemoveDirectoryA((m_folder + "\\vorl.ini.new").c_str());
        RemoveDirectoryA(m_folder.c_str());
    }

    // The result of Make is dereferenced unchecked, so pass only keys and values it accepts.
    bool Store(const char* key, const char* value) {
        return StoreProfileEntries({*IniEntry::Make("ZERURE", key, value)}, m_file.c_str(), 50ms);
    }
    // Binary mode keeps each \r\n as it is on disk. A file that cannot be opened reads as an empty
    // string.
    std::string Bytes(const std::string& path) const {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // True for folders as well as files.
    bool Exists(const std::string& path) const {
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    std::string m_folder, m_file;
};

// The key sits between a comment and another section, so losing either shows in a byte comparison.
const char kUsersFile[] = "; mine\r\n[ZERURE]\r\nnhod=4\r\n[other]\r\nx=1\r\n";
}  // namespace

TEST_F(WindowsStore, StoresIntoANewFileAndIntoTheUsersOwnKeepingTheRest) {
    ASSERT_TRUE(Store("nhod", "3"));
    EXPECT_EQ(FindProfileValue("ZERURE", "nhod", m_file.c_str()), "3");
    // The temporary stream closes at the end of this statement, so the text is on file and the
    // handle released before Store runs.
    std::ofstream(m_file, std::ios::binary) << kUsersFile;
    ASSERT_TRUE(Store("nhod", "7"));
    EXPECT_EQ(Bytes(m_file), "; mine\r\n[ZERURE]\r\nnhod=7\r\n[other]\r\nx=1\r\n");
    EXPECT_FALSE(Exists(m_file + ".new"));
}

TEST_F(WindowsStore, SuccessiveStoresEachReplaceTheFileOnce) {
    for (const char* count : {"1", "2", "3"}) {
        ASSERT_TRUE(Store("nhod", count));
        EXPECT_EQ(FindProfileValue("ZERURE", "nhod", m_file.c_str()), count);
    }
    // The second search starts one past the first match; finding nothing means the key was
    // replaced, not added three times.
    EXPECT_EQ(Bytes(m_file).find("nhod=", Bytes(m_file).find("nhod=") + 1), std::string::npos);
}

TEST_F(WindowsStore, AFileLockedByAnotherProgramIsLeftAsItWas) {
    std::ofstream(m_file, std::ios::binary) << kUsersFile;
    // Sharing is allowed, so opening the lock file elsewhere still works and only the byte lock
    // below stands in the way.
    const HANDLE lock = CreateFileA((m_file + ".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    OVERLAPPED whole{};
    // Locks one byte at offset 0, taken from the zeroed OVERLAPPED. Windows ties the lock to this
    // handle, so it also holds against other handles in this same process.
    ASSERT_TRUE(LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &whole));
    EXPECT_FALSE(Store("nhod", "9"));
    EXPECT_EQ(Bytes(m_file), kUsersFile);
    UnlockFileEx(lock, 0, 1, 0, &whole);
    CloseHandle(lock);
    // The same store now succeeds, which shows that the lock alone stopped it.
    EXPECT_TRUE(Store("nhod", "9"));
    EXPECT_EQ(FindProfileValue("ZERURE", "nhod", m_file.c_str()), "9");
}

TEST_F(WindowsStore, AStoreThatCannotFinishLeavesTheOldFile) {
    std::ofstream(m_file, std::ios::binary) << kUsersFile;
    {
        // Another program holds the file open with no sharing: it cannot be read, so writing
        // would lose what else it holds.
        const HANDLE held = CreateFileA(m_file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(Store("nhod", "5"));
        // Must come before Bytes, whose own open would be refused while this handle shares
        // nothing.
        CloseHandle(held);
        EXPECT_EQ(Bytes(m_file), kUsersFile);
    }
    // A file larger than any settings file is not read, and so not written over either.
    {
        const HANDLE grown = CreateFileA(m_file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(grown, INVALID_HANDLE_VALUE);
        LARGE_INTEGER end{};
        // 67108864 + 1 = 67108865 bytes, one past 64 MiB.
        end.QuadPart = 64 * 1024 * 1024 + 1;
        // SetEndOfFile cuts or extends at the current position, so the pointer moves first.
        ASSERT_TRUE(SetFilePointerEx(grown, end, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(grown));
        CloseHandle(grown);
        EXPECT_FALSE(Store("nhod", "5"));
        WIN32_FILE_ATTRIBUTE_DATA kept{};
        ASSERT_TRUE(GetFileAttributesExA(m_file.c_str(), GetFileExInfoStandard, &kept));
        // The size fits in the low 32 bits, so the high part is not needed.
        EXPECT_EQ(kept.nFileSizeLow, DWORD(end.QuadPart));
        // Puts the small file back, so that the next refusal cannot come from the size.
        std::ofstream(m_file, std::ios::binary | std::ios::trunc) << kUsersFile;
    }
    // The new text has nowhere to go beside the file.
    ASSERT_TRUE(CreateDirectoryA((m_file + ".new").c_str(), nullptr));
    EXPECT_FALSE(Store("nhod", "5"));
    EXPECT_EQ(Bytes(m_file), kUsersFile);
    // A folder that is not there is not made up for a path the caller gave.
    EXPECT_FALSE(StoreProfileEntries({*IniEntry::Make("ZERURE", "nhod", "5")},
                                     (m_folder + "\\missing\\vorl.ini").c_str(), 50ms));
    EXPECT_FALSE(Exists(m_folder + "\\missing"));
}

TEST_F(WindowsStore, NothingIsFoundInAFileThatIsNotThere) {
    // The answer must be nullopt, which is distinct from an empty value.
    EXPECT_EQ(FindProfileValue("ZERURE", "nhod", m_file.c_str()), std::nullopt);
}
