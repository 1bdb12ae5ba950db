#include "platform/app_context.h"

namespace {
AppContext g_context;
}

void AfxSetAppContext(const AppContext& context) {
    g_context = context;
}

void AfxClearAppContext(const CCmdTarget* commands) {
    if (g_context.commands == commands) g_context = {};
}

CCmdTarget* AfxGetAppCommands() {
    return g_context.commands;
}

CWnd* AfxGetMainWnd() {
    return g_context.mainWindow ? *g_context.mainWindow : nullptr;
}

void AfxClearMainWnd() {
    if (g_context.mainWindow) *g_context.mainWindow = nullptr;
}

CString AfxGetAppTitle() {
    return g_context.title ? *g_context.title : CString();
}
