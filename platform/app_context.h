#pragma once

#include "platform/cstring.h"

class CCmdTarget;
class CWnd;

// What the framework's windows need of the application. The application object implements it and
// registers itself for as long as it lives; the windows reach it through here, never through the
// application's own class.
class CAppServices {
public:
    virtual CCmdTarget& GetCommands() = 0;  // takes the commands a dialog leaves
    virtual CWnd* GetMainWnd() const = 0;
    // Ends the registration of the main window, as its window goes.
    virtual void ClearMainWnd() = 0;
    virtual CString GetTitle() const = 0;  // caption of every message box

protected:
    ~CAppServices() = default;
};

// `app` while it lives; nullptr when it goes.
void AfxRegisterApp(CAppServices* app);
CAppServices* AfxGetAppServices();

// Each nullptr, or empty, while no application is registered.
CCmdTarget* AfxGetAppCommands();
CWnd* AfxGetMainWnd();
CString AfxGetAppTitle();
