// Prints the text of the control that has the keyboard focus in the foreground window, as the
// system holds it: what the user reads in the field.
//   focused_text

#include <windows.h>

#include <cstdio>
#include <string>

int main() {
    GUITHREADINFO focus{};
    focus.cbSize = sizeof focus;
    if (!GetGUIThreadInfo(0, &focus) || !focus.hwndFocus) return 2;
    const auto length = SendMessageW(focus.hwndFocus, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(std::size_t(
        SendMessageW(focus.hwndFocus, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()))));
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                          nullptr, nullptr);
    std::string utf8(std::size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), bytes, nullptr,
                        nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    return 0;
}
