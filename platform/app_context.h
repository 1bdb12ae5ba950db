#pragma once

#include "platform/cstring.h"

class CCmdTarget;
class CWnd;

// The application as the windows see it. The application object fills it in while it lives; the
// windows reach it through here, never through the application's own class.
struct AppContext {
    CCmdTarget* commands = nullptr;  // takes the application's commands
    CWnd** mainWindow = nullptr;     // the application's main-window field
    const CString* title = nullptr;  // caption of every message box
};

void AfxSetAppContext(const AppContext& context);
void AfxClearAppContext(const CCmdTarget* commands);

CCmdTarget* AfxGetAppCommands();
CWnd* AfxGetMainWnd();
void AfxClearMainWnd();
CString AfxGetAppTitle();
