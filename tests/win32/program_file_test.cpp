// What Windows reads from Vorl.exe itself: its version record, its icon and its manifest.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "res/resource.h"

namespace {
// The size query comes first because the buffer has to be sized before the record can be copied
// into it. A failure of either call ends in an empty vector, so a caller needs to test only for
// that.
std::vector<char> VersionRecord() {
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(L"" VORL_EXE, &unused);
    std::vector<char> record(size);
    if (!size || !GetFileVersionInfoW(L"" VORL_EXE, 0, size, record.data())) record.clear();
    return record;
}

// Maps the program once for each test so that its resources can be read by name and type. The
// handle stays open until TearDown, after the test body has finished with the icons it loads from
// it.
class ProgramFile : public testing::Test {
protected:
    void SetUp() override {
        // Loaded as data, the program's resources can be found but none of its code runs.
        m_module = LoadLibraryExW(L"" VORL_EXE, nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(m_module, nullptr) << GetLastError();
    }
    void TearDown() override { FreeLibrary(m_module); }

    // Gives the resource's raw bytes as a copy, or an empty string when there is none of that name
    // and type. The length comes from SizeofResource, since binary data such as an icon group
    // holds zero bytes that would end a C string early.
    std::string Resource(LPCWSTR name, LPCWSTR type) const {
        const HRSRC found = FindResourceW(m_module, name, type);
        if (!found) return {};
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(m_module, found)));
        return std::string(bytes, SizeofResource(m_module, found));
    }

    HMODULE m_module = nullptr;
};

#pragma pack(push, 2)
// One image's entry as it lies in the icon group resource. The packing keeps it at 14 bytes; with
// default alignment the compiler would pad it to 16, and both the size check and the offsets of
// later entries would be off.
struct IconGroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)
}  // namespace

TEST(VersionRecord, NamesTheProgramItsVersionAndItsFile) {
    std::vector<char> record = VersionRecord();
    ASSERT_FALSE(record.empty()) << GetLastError();
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, DWORD(VOS__WINDOWS32));
    // Only the flags whose bit is set in the mask are valid, so the others are left out.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u);

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    // One pair of words, language and code page. 0x0409 and 1200, which is 0x04B0, give the
    // 040904b0 in the string paths below.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1200);

    const struct {
        const wchar_t* key;
        const wchar_t* text;
    } entries[] = {{L"FileDescription", L"Vorl MFC Application"},
                   {L"FileVersion", L"1, 0, 0, 1"},
                   {L"InternalName", L"Vorl"},
                   {L"OriginalFilename", L"Vorl.EXE"},
                   {L"ProductName", L"Vorl Application"},
                   {L"ProductVersion", L"1, 0, 0, 1"},
                   {L"LegalTrademarks", L""},
                   {L"PrivateBuild", L""},
                   {L"SpecialBuild", L""}};
    for (const auto& entry : entries) {
        wchar_t* text = nullptr;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + entry.key;
        ASSERT_TRUE(
            VerQueryValueW(record.data(), path.c_str(), reinterpret_cast<void**>(&text), &length))
            << "no " << path.size();
        // The length counts the closing zero, which is dropped here. The test for 0 keeps an empty
        // value from wrapping round to a huge unsigned length.
        EXPECT_EQ(std::wstring(text, length ? length - 1 : 0), entry.text);
    }
    // The maker's own entries are there, whatever they say.
    for (const wchar_t* key : {L"CompanyName", L"LegalCopyright", L"Comments"}) {
        wchar_t* text = nullptr;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + key;
        ASSERT_TRUE(
            VerQueryValueW(record.data(), path.c_str(), reinterpret_cast<void**>(&text), &length));
        EXPECT_GT(length, 1u);
    }
}

TEST_F(ProgramFile, CarriesTheIconIn16To256PixelsOfTheSameDrawing) {
    const std::string group = Resource(MAKEINTRESOURCEW(IDR_MAINFRAME), RT_GROUP_ICON);
    ASSERT_GE(group.size(), 6u);
    WORD count = 0;
    // The group opens with three words, the last of them the count, at byte 4. It is copied out
    // because a string's bytes promise no alignment for a WORD.
    std::memcpy(&count, group.data() + 4, 2);
    ASSERT_EQ(count, 4);
    ASSERT_EQ(group.size(), 6 + count * sizeof(IconGroupEntry));
    const int sides[] = {16, 32, 48, 256};
    for (int i = 0; i < count; ++i) {
        IconGroupEntry entry{};
        std::memcpy(&entry, group.data() + 6 + i * sizeof entry, sizeof entry);
        // A byte cannot hold 256, so the format writes that width as 0.
        EXPECT_EQ(entry.width == 0 ? 256 : entry.width, sides[i]);
        EXPECT_EQ(entry.bitCount, 32);
    }
    // Navy at the top, pure blue below, at every size.
    for (const int side : sides) {
        const HICON icon = HICON(LoadImageW(m_module, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                            side, side, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr) << side;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAPINFO format{};
        // The negative height asks for rows from the top down. Pixel 0 is then the top left
        // corner, and side * (side - 1), 240 for a side of 16, is the first pixel of the bottom
        // row.
        format.bmiHeader = {sizeof(BITMAPINFOHEADER), side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<DWORD> pixels(std::size_t(side * side));
        const HDC screen = GetDC(nullptr);
        EXPECT_EQ(
            GetDIBits(screen, info.hbmColor, 0, UINT(side), pixels.data(), &format, DIB_RGB_COLORS),
            side);
        ReleaseDC(nullptr, screen);
        // The mask drops the top byte, which is not colour. Blue is the lowest byte, so 0x80 is
        // navy and 0xFF pure blue.
        EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x000080u) << side;
        EXPECT_EQ(pixels[std::size_t(side * (side - 1))] & 0xFFFFFF, 0x0000FFu) << side;
        // GetIconInfo hands over copies of both bitmaps, which the caller must delete apart from
        // the icon.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST_F(ProgramFile, AsksForThemedControlsAndEveryMonitorsScale) {
    // 24 is the resource type of manifests, and 1 the name under which a program carries its own.
    const std::string manifest = Resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find(">PerMonitorV2<"), std::string::npos) << manifest;
}
