// The settings store on Windows: the same INI text as elsewhere, in %APPDATA%\Vorl, taken under
// a lock on a file beside it and replaced whole, so that no reader ever meets half a file.

#include <shlobj.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/base/types.h"
#include "platform/settings/profile_store.h"
#include "platform/text/ini_text.h"
#include "platform/win32/text/system_message.h"
#include "platform/win32/text/wide_text.h"

namespace {
// One line for whoever watches: a debugger, or a console where the program was started.
void Say(const std::string& line) {
    OutputDebugStringW(Widen("vorl: " + line + "\n").c_str());
    const std::string text = "vorl: " + line + "\n";
    DWORD written = 0;
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error && error != INVALID_HANDLE_VALUE)
        WriteFile(error, text.data(), DWORD(text.size()), &written, nullptr);
}

std::string LastError() {
    return SystemMessage(GetLastError());
}

struct Handle {
    HANDLE value = INVALID_HANDLE_VALUE;
    explicit Handle(HANDLE handle) : value(handle) {}
    ~Handle() {
        if (value != INVALID_HANDLE_VALUE) CloseHandle(value);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Open() const { return value != INVALID_HANDLE_VALUE; }
};

// A bare name lives in the user's roaming application data, in Vorl's folder.
std::optional<std::wstring> PathOf(const std::string& fileName, bool makeFolder) {
    if (fileName.find_first_of("/\\:") != std::string::npos) return Widen(fileName);
    wchar_t* appData = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &appData))) {
        CoTaskMemFree(appData);
        return std::nullopt;
    }
    const std::wstring folder = std::wstring(appData) + L"\\Vorl";
    CoTaskMemFree(appData);
    if (makeFolder && !CreateDirectoryW(folder.c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
        Say("settings not stored: cannot make the folder " + Narrow(folder) + ": " + LastError());
        return std::nullopt;
    }
    return folder + L"\\" + Widen(fileName);
}

// The whole file, or nothing when there is none or it cannot be read.
std::optional<std::string> ReadText(const std::wstring& path) {
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Open()) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.value, &size) || size.QuadPart > 64 * 1024 * 1024) return std::nullopt;
    std::string text(std::size_t(size.QuadPart), '\0');
    DWORD read = 0;
    if (!text.empty() && (!ReadFile(file.value, text.data(), DWORD(text.size()), &read, nullptr) ||
                          read != text.size()))
        return std::nullopt;
    return text;
}

// Holds the lock on "<file>.lock" from the first try that finds it free, until `wait` is over.
bool LockWithin(HANDLE lock, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        OVERLAPPED whole{};
        if (LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole))
            return true;
        if (GetLastError() != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool WriteWhole(const std::wstring& path, const std::string& text) {
    const Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Open()) return false;
    DWORD written = 0;
    return (text.empty() ||
            (WriteFile(file.value, text.data(), DWORD(text.size()), &written, nullptr) &&
             written == text.size())) &&
           FlushFileBuffers(file.value);
}

// Writes the new text beside the file and puts it in the file's place in one step.
bool Replace(const std::wstring& path, const std::string& text) {
    const std::wstring temporary = path + L".new";
    DeleteFileW(temporary.c_str());
    if (!WriteWhole(temporary, text)) {
        Say("settings not stored: cannot write " + Narrow(temporary) + ": " + LastError());
        DeleteFileW(temporary.c_str());
        return false;
    }
    const bool replaced = GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES
                              ? ReplaceFileW(path.c_str(), temporary.c_str(), nullptr,
                                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                              : MoveFileExW(temporary.c_str(), path.c_str(),
                                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced) {
        Say("settings not stored: cannot replace " + Narrow(path) + ": " + LastError());
        DeleteFileW(temporary.c_str());
    }
    return replaced;
}
}  // namespace

std::optional<std::string> FindProfileValue(const char* section, const char* key,
                                            const char* fileName) {
    const std::optional<std::wstring> path = PathOf(fileName, false);
    if (!path) return std::nullopt;
    const std::optional<std::string> text = ReadText(*path);
    if (!text) return std::nullopt;
    const auto value = FindIniValue(*text, section, key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

bool StoreProfileEntries(const std::vector<IniEntry>& entries, const char* fileName,
                         std::chrono::milliseconds lockWait) {
    const std::optional<std::wstring> path = PathOf(fileName, true);
    if (!path) return false;
    const Handle lock(CreateFileW((*path + L".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!lock.Open()) {
        Say("settings not stored: cannot open the lock of " + Narrow(*path) + ": " + LastError());
        return false;
    }
    if (!LockWithin(lock.value, lockWait)) {
        Say("settings not stored: " + Narrow(*path) + " stays locked by another program");
        return false;
    }
    std::string oldText;
    if (GetFileAttributesW(path->c_str()) != INVALID_FILE_ATTRIBUTES) {
        std::optional<std::string> text = ReadText(*path);
        if (!text) {
            // Writing over a file that cannot be read would lose what else it holds.
            Say("settings not stored: cannot read " + Narrow(*path) + ": " + LastError());
            return false;
        }
        oldText = std::move(*text);
    }
    return Replace(*path, SetIniValues(oldText, entries));
}
