/*
 * Shows one help topic at a time in a single top-level window that holds a read-only rich edit
 * control. ShowHelpTopic drives it: Read gives the document or the reason it failed, either one
 * becomes rich text, and Create makes the window if none is open. g_window and g_text are the
 * state they share. Create sets both and WM_DESTROY clears both, so after a close the next request
 * builds a new window, while an open one is only given new text.
 */
#include "platform/win32/help/help_window.h"

#include <algorithm>
#include <optional>

#include "platform/text/help_topics.h"
#include "platform/win32/help/topic_rtf.h"
#include "platform/win32/text/system_message.h"
#include "platform/win32/text/wide_text.h"
#include "platform/win32/window/common_controls.h"

namespace {
constexpr wchar_t kClassName[] = L"VorlHelp";
// More than any help file needs, so that no file can hold the program up.
constexpr LONGLONG kLargestFile = 4 << 20;

// Both are null while no help is open. Messages reach Procedure before Create has made the text
// control, so it tests g_text before using it.
HWND g_window = nullptr;
HWND g_text = nullptr;

// The text keeps a margin from the frame, as a page does.
void FitText(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // 8 units at 96 dpi, so 12 pixels at 144 dpi, with half of that, 6, above the text. The
    // control runs on to the right and bottom edges, which keeps its scroll bar at the frame. The
    // max calls stop a very small window from giving a negative size.
    const int margin = MulDiv(8, int(GetDpiForWindow(window)), 96);
    MoveWindow(g_text, margin, margin / 2, std::max(0, int(client.right) - margin),
               std::max(0, int(client.bottom) - margin / 2), TRUE);
}

// The whole file, or why it could not be read.
struct HelpFile {
    // Set once the file has been read, even when it is empty; otherwise it has no value and
    // failure holds the reason.
    std::optional<std::string> document;
    std::string failure;
};

HelpFile Read(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // GetLastError is read straight after the call that failed, here and below, because a later
    // call such as CloseHandle may change it.
    if (file == INVALID_HANDLE_VALUE) return {std::nullopt, SystemMessage(GetLastError())};
    HelpFile result;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) {
        result.failure = SystemMessage(GetLastError());
    } else if (size.QuadPart > kLargestFile) {
        result.failure = "the file is larger than a help file can be";
    } else {
        // The limit above also keeps the size within a DWORD for ReadFile. The text is then cut to
        // the bytes that really arrived.
        std::string text(std::size_t(size.QuadPart), '\0');
        DWORD got = 0;
        if (ReadFile(file, text.data(), DWORD(text.size()), &got, nullptr)) {
            text.resize(got);
            result.document = std::move(text);
        } else {
            result.failure = SystemMessage(GetLastError());
        }
    }
    CloseHandle(file);
    return result;
}

// Esc closes the help, as it closes a dialog.
LRESULT CALLBACK TextKeys(HWND text, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        // Posted, not sent, so that the control finishes with this key before its parent, and the
        // control with it, is destroyed.
        PostMessageW(GetParent(text), WM_CLOSE, 0, 0);
        return 0;
    }
    return DefSubclassProc(text, message, wParam, lParam);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            if (g_text) FitText(window);
            return 0;
        // The frame has nothing to type into. Passing the focus on lets the keys scroll the text
        // and lets TextKeys see Esc.
        case WM_SETFOCUS:
            if (g_text) SetFocus(g_text);
            return 0;
        // DefWindowProcW answers WM_CLOSE by destroying the window, so the Close button, Esc,
        // CloseHelpWindow and a failed Create all come through here. Stale handles would make
        // ShowHelpTopic skip Create.
        case WM_DESTROY:
            g_window = g_text = nullptr;
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool Create(const std::string& title, HWND over) {
    // Runs once, as a class name can be registered only once in a process. A failure is kept too,
    // so later calls give up at once.
    static const bool registered = [] {
        WNDCLASSEXW kind{};
        kind.cbSize = sizeof kind;
        kind.lpfnWndProc = Procedure;
        kind.hInstance = GetModuleHandleW(nullptr);
        kind.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
        kind.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
        kind.lpszClassName = kClassName;
        return RegisterClassExW(&kind) != 0;
    }();
    // The rich edit control of current Windows.
    static const bool richEdit = LoadLibraryW(L"Msftedit.dll") != nullptr;
    if (!registered || !richEdit) return false;

    // Sized for lines of about 70 characters at the scale of the screen it opens on, centred
    // over the dialog inside that screen's work area.
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    GetMonitorInfoW(MonitorFromWindow(over, MONITOR_DEFAULTTOPRIMARY), &screen);
    const RECT area = screen.rcWork;
    const UINT dpi = over ? GetDpiForWindow(over) : 96;
    // 560 units are 840 pixels at 144 dpi, but no more than the work area is wide. That limit also
    // keeps the upper bound of the clamp below from falling under its lower one.
    const int width = std::min(MulDiv(560, int(dpi), 96), int(area.right - area.left));
    const int height = std::min(MulDiv(440, int(dpi), 96), int(area.bottom - area.top));
    RECT around = area;
    if (over) GetWindowRect(over, &around);
    // A dialog from 100 to 700 and a width of 560 give (100 + 700 - 560) / 2 = 120. The clamp then
    // moves the window back inside the work area if the dialog stands near an edge.
    const int x = std::clamp(int(around.left + around.right - width) / 2, int(area.left),
                             int(area.right) - width);
    const int y = std::clamp(int(around.top + around.bottom - height) / 2, int(area.top),
                             int(area.bottom) - height);

    g_window = CreateWindowExW(0, kClassName, Widen(title).c_str(), WS_OVERLAPPEDWINDOW, x, y,
                               width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!g_window) return false;
    if (over) {
        // The help is the program's: its icons are the dialog's.
        for (const WPARAM size : {ICON_SMALL, ICON_BIG})
            SendMessageW(g_window, WM_SETICON, size, SendMessageW(over, WM_GETICON, size, 0));
    }
    g_text = CreateWindowExW(
        0, MSFTEDIT_CLASS, L"",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 0,
        0, g_window, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!g_text) {
        // WM_DESTROY clears g_window on the way, so the next request tries to make the window
        // again.
        DestroyWindow(g_window);
        return false;
    }
    SetWindowSubclass(g_text, TextKeys, 0, 0);
    SendMessageW(g_text, EM_SETBKGNDCOLOR, 0, LPARAM(GetSysColor(COLOR_WINDOW)));
    // The first WM_SIZE may have come before the control existed, and the control was made with no
    // size, so it is fitted here.
    FitText(g_window);
    return true;
}
}  // namespace

bool ShowHelpTopic(const std::wstring& helpFile, UINT context, HWND over) {
    // The file is read again for each topic, so that the help shows the file as it is now.
    const HelpFile file = Read(helpFile);
    std::string rtf;
    std::string title = "Help";
    if (!file.document) {
        rtf = ParagraphRtf("The help file " + Narrow(helpFile) +
                           " could not be opened: " + file.failure + ".");
    } else {
        if (std::string named = HelpTitle(*file.document); !named.empty()) title = named;
        const std::optional<std::string> topic = HelpTopic(*file.document, context);
        rtf = topic ? TopicRtf(*topic)
                    : ParagraphRtf("The help file has no topic for the context " +
                                   std::to_string(context) + ".");
    }
    // `over` gives place, scale and icons only when the window is made; an open window stays where
    // the user put it.
    if (!g_window && !Create(title, over)) return false;
    SetWindowTextW(g_window, Widen(title).c_str());
    SETTEXTEX how{ST_DEFAULT, CP_ACP};
    SendMessageW(g_text, EM_SETTEXTEX, WPARAM(&how), LPARAM(rtf.c_str()));
    if (IsIconic(g_window)) ShowWindow(g_window, SW_RESTORE);
    ShowWindow(g_window, SW_SHOW);
    SetForegroundWindow(g_window);
    return true;
}

void CloseHelpWindow() {
    if (g_window) DestroyWindow(g_window);
}
