#pragma once

#include "platform/win_app.h"

// The application object of the widget tests: counts the help commands that reach it.
class TestApp : public CWinApp {
public:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

    static TestApp& Get() { return static_cast<TestApp&>(*AfxGetApp()); }
    int m_nHelpRequests = 0;

private:
    void OnHelp() { ++m_nHelpRequests; }
};

inline const AFX_MSGMAP* TestApp::GetThisMessageMap() {
    static const AFX_MSGMAP map{CWinApp::GetThisMessageMap(),
                                {ON_COMMAND(ID_HELP, &TestApp::OnHelp)}};
    return &map;
}
