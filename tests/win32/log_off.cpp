// Logs off one window as Windows does: asks it with WM_QUERYENDSESSION, then tells it with
// WM_ENDSESSION. Exits 0 when the window agreed, 3 when it refused, 2 when there is none, 4 when
// it did not answer within half a minute.
//   log_off <window title>

#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string title = argv[1];
    const HWND window = FindWindowA(nullptr, title.c_str());
    if (!window) return 2;
    DWORD_PTR agreed = 0;
    if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 30000,
                             &agreed)) {
        std::fprintf(stderr, "log_off: no answer from %s: error %lu\n", title.c_str(),
                     GetLastError());
        return 4;
    }
    if (!agreed) return 3;
    DWORD_PTR unused = 0;
    // A window whose process ends while it handles this one gives no answer.
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 30000,
                        &unused);
    return 0;
}
