#include "platform/app_context.h"

namespace {
// The one application object of the process, as AfxGetApp gives it.
CAppServices* g_app = nullptr;
}  // namespace

void AfxRegisterApp(CAppServices* app) {
    g_app = app;
}

CAppServices* AfxGetAppServices() {
    return g_app;
}

CCmdTarget* AfxGetAppCommands() {
    return g_app ? &g_app->GetCommands() : nullptr;
}

CWnd* AfxGetMainWnd() {
    return g_app ? g_app->GetMainWnd() : nullptr;
}

CString AfxGetAppTitle() {
    return g_app ? g_app->GetTitle() : CString();
}
