// The run of the program on Windows: the process, the application object and its names.

#include <string>

#include "platform/win32/text/wide_text.h"
#include "platform/win32/window/common_controls.h"
#include "platform/win_app.h"

namespace {
std::wstring ProgramFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}
}  // namespace

int AfxWinMain(int, char**) {
    CWinApp* app = AfxGetApp();
    if (!app) return 1;
    const std::wstring path = ProgramFile();
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::size_t dot = path.find_last_of(L'.');
    const bool hasExtension =
        dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
    const std::size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    app->m_strAppName =
        Narrow(path.substr(nameStart, (hasExtension ? dot : path.size()) - nameStart));
    app->m_strHelpFilePath = Narrow((hasExtension ? path.substr(0, dot) : path) + L".HLP");
    // The manifest asks for the themed controls, which live in this library.
    const INITCOMMONCONTROLSEX controls{.dwSize = sizeof controls, .dwICC = ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    app->InitInstance();
    return app->ExitInstance();
}
