// The main dialog as Windows' dialog manager makes it from the template, and the keys that
// manager gives it.

#include "platform/win32/window/dialog_resource.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/win32/window/common_controls.h"
#include "res/resource.h"
#include "res/vorl_resources.h"

namespace {
std::vector<WPARAM> g_commands;

INT_PTR CALLBACK Record(HWND, UINT message, WPARAM wParam, LPARAM) {
    // The fields' notifications of focus are not what a key pressed.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) g_commands.push_back(wParam);
    return message == WM_INITDIALOG;
}

class MainDialog : public testing::Test {
protected:
    void SetUp() override {
        // The controls of the manifest that this program carries, as Vorl.exe does.
        const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
        ASSERT_TRUE(InitCommonControlsEx(&controls));
        g_commands.clear();
        m_resource = DialogResource(kVorlDialog);
        m_dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                              reinterpret_cast<LPCDLGTEMPLATEW>(m_resource.data()),
                                              nullptr, Record, 0);
        ASSERT_NE(m_dialog, nullptr) << GetLastError();
        ShowWindow(m_dialog, SW_SHOWNOACTIVATE);
    }
    void TearDown() override { DestroyWindow(m_dialog); }

    HWND Item(int id) const { return GetDlgItem(m_dialog, id); }

    std::wstring Text(HWND window) const {
        wchar_t text[64]{};
        GetWindowTextW(window, text, 64);
        return text;
    }

    // As the framework checks a die: each button of the group is told whether it is the one,
    // and the button that is becomes the group's tab stop.
    void Check(int die) {
        for (const int id : {IDC_TYPE_D4, IDC_TYPE_D6, IDC_TYPE_D8, IDC_TYPE_D10, IDC_TYPE_D100})
            SendMessageW(Item(id), BM_SETCHECK, id == die ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    // A key as the message loop hands it to the dialog manager.
    void Press(UINT message, WPARAM key) {
        MSG sent{GetFocus(), message, key, 0, 0, {}};
        ASSERT_TRUE(IsDialogMessageW(m_dialog, &sent)) << key;
    }

    std::vector<WORD> m_resource;
    HWND m_dialog = nullptr;
};

struct Expected {
    int id;
    const wchar_t* kind;
    const wchar_t* text;
    RECT units;  // left, top, width, height
    DWORD style;
};
}  // namespace

TEST_F(MainDialog, HoldsEveryControlInWindowOrderWithItsClassTextPlaceAndStyle) {
    EXPECT_EQ(Text(m_dialog), L"Zerure");
    // 165 by 170 units of the dialog's font.
    RECT size{0, 0, 165, 170}, client{};
    MapDialogRect(m_dialog, &size);
    GetClientRect(m_dialog, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    const Expected controls[] = {
        {IDC_THROW,
         L"Button",
         L"&Ho\u010F",
         {90, 110, 50, 14},
         WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON},
        {IDC_TYPE_D4, L"Button", L"         ", {25, 20, 20, 8}, WS_GROUP | BS_AUTORADIOBUTTON},
        {IDC_TYPE_D6, L"Button", L"", {25, 35, 20, 8}, BS_AUTORADIOBUTTON},
        {IDC_TYPE_D8, L"Button", L"", {25, 50, 20, 8}, BS_AUTORADIOBUTTON},
        {IDC_TYPE_D10, L"Button", L"", {25, 65, 20, 8}, BS_AUTORADIOBUTTON},
        {IDC_TYPE_D100, L"Button", L"", {25, 80, 20, 8}, BS_AUTORADIOBUTTON},
        {IDC_COUNT, L"Edit", L"", {85, 25, 45, 12}, WS_GROUP | WS_TABSTOP | ES_NUMBER},
        {IDC_FROM, L"Edit", L"", {100, 55, 40, 12}, WS_GROUP | WS_TABSTOP},
        {IDC_TO, L"Edit", L"", {100, 75, 40, 12}, WS_GROUP | WS_TABSTOP},
        {IDC_RESULT,
         L"Edit",
         L"",
         {25, 110, 40, 12},
         WS_GROUP | WS_TABSTOP | ES_READONLY | ES_NUMBER},
        {IDOK, L"Button", L"&Konec", {55, 140, 50, 14}, WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
    };
    HWND child = GetWindow(m_dialog, GW_CHILD);
    for (const Expected& control : controls) {
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(GetDlgCtrlID(child), control.id);
        wchar_t kind[32]{};
        GetClassNameW(child, kind, 32);
        EXPECT_EQ(std::wstring(kind), control.kind) << control.id;
        EXPECT_EQ(Text(child), control.text) << control.id;
        const DWORD style = DWORD(GetWindowLongW(child, GWL_STYLE));
        EXPECT_EQ(style & control.style, control.style) << control.id << std::hex << " " << style;
        // Button types are numbers in the low bits, not flags.
        if (std::wstring(control.kind) == L"Button") {
            EXPECT_EQ(style & BS_TYPEMASK, control.style & BS_TYPEMASK) << control.id;
        }
        EXPECT_EQ(style & WS_GROUP, control.style & WS_GROUP) << control.id;
        // The dialog manager converts the corner and the size each on its own.
        RECT expected = control.units, actual{};
        MapDialogRect(m_dialog, &expected);
        GetWindowRect(child, &actual);
        MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, expected.left) << control.id;
        EXPECT_EQ(actual.top, expected.top) << control.id;
        EXPECT_EQ(actual.right - actual.left, expected.right) << control.id;
        EXPECT_EQ(actual.bottom - actual.top, expected.bottom) << control.id;
        child = GetWindow(child, GW_HWNDNEXT);
    }
}

TEST_F(MainDialog, TabVisitsTheTabStopsInWindowOrderAndTheCheckedDieAndWraps) {
    Check(IDC_TYPE_D6);
    SetFocus(Item(IDC_THROW));
    for (const int next : {IDC_TYPE_D6, IDC_COUNT, IDC_FROM, IDC_TO, IDC_RESULT, IDOK, IDC_THROW}) {
        Press(WM_KEYDOWN, VK_TAB);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), next);
    }
}

TEST_F(MainDialog, EveryArrowMovesTheCheckThroughTheDiceAndWrapsAtBothEnds) {
    Check(IDC_TYPE_D6);
    SetFocus(Item(IDC_TYPE_D6));
    const struct {
        WPARAM key;
        int checked;
    } steps[] = {{VK_DOWN, IDC_TYPE_D8}, {VK_RIGHT, IDC_TYPE_D10}, {VK_RIGHT, IDC_TYPE_D100},
                 {VK_DOWN, IDC_TYPE_D4}, {VK_UP, IDC_TYPE_D100},   {VK_LEFT, IDC_TYPE_D10},
                 {VK_UP, IDC_TYPE_D8},   {VK_LEFT, IDC_TYPE_D6}};
    for (const auto& step : steps) {
        Press(WM_KEYDOWN, step.key);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), step.checked) << step.key;
        for (int id = IDC_TYPE_D6; id <= IDC_TYPE_D100; ++id)
            EXPECT_EQ(IsDlgButtonChecked(m_dialog, id), id == step.checked ? 1u : 0u)
                << step.key << " " << id;
    }
}

TEST_F(MainDialog, MnemonicsPressTheirButtonsAndEnterAndEscEndTheDialog) {
    // Each from the count field, since Enter on a focused push button presses that one.
    for (const auto& [message, key] : {std::pair<UINT, WPARAM>{WM_SYSCHAR, 'h'},
                                       {WM_SYSCHAR, 'K'},
                                       {WM_KEYDOWN, VK_RETURN},
                                       {WM_KEYDOWN, VK_ESCAPE}}) {
        SetFocus(Item(IDC_COUNT));
        Press(message, key);
    }
    const std::vector<WPARAM> expected{MAKEWPARAM(IDC_THROW, BN_CLICKED),
                                       MAKEWPARAM(IDOK, BN_CLICKED), MAKEWPARAM(IDOK, BN_CLICKED),
                                       MAKEWPARAM(IDCANCEL, BN_CLICKED)};
    EXPECT_EQ(g_commands, expected);
}
