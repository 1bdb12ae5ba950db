#pragma once

#include <cstdint>
#include <vector>

#include "platform/app_context.h"
#include "platform/cstring.h"
#include "platform/message_map.h"

// The application object. There is one; it registers itself when it is built.
class CWinApp : public CCmdTarget, public CAppServices {
public:
    CWinApp();
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The whole run of a dialog program; FALSE ends the program without an event loop.
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The run is cut short (the display went away, or Windows logs off): the last moment to keep
    // what the run keeps when it ends. The process then ends at once, with ExitInstance's status.
    virtual void OnRunCutShort();

    // Settings in the file m_strProfileName, as integers of 32 or 64 bits.
    int GetProfileInt(const char* section, const char* key, int defaultValue);
    std::int64_t GetProfileInt64(const char* section, const char* key, std::int64_t defaultValue);
    BOOL WriteProfileInt(const char* section, const char* key, int value);
    // Several keys of a section in one update of the file, so that a reader never sees some of
    // them without the others.
    struct ProfileInt {
        const char* key;
        std::int64_t value;
    };
    BOOL WriteProfileInts(const char* section, const std::vector<ProfileInt>& values);

    // Help for the dialog that has the focus, at the context 0x20000 plus its template id.
    void OnHelp();

    CString m_strAppName;       // caption of every message box
    CString m_strHelpFilePath;  // the executable's path with ".HLP" for its extension
    CString m_strProfileName;   // the settings file
    CWnd* m_pMainWnd = nullptr;

private:
    CCmdTarget& GetCommands() override { return *this; }
    CWnd* GetMainWnd() const override { return m_pMainWnd; }
    void ClearMainWnd() override { m_pMainWnd = nullptr; }
    CString GetTitle() const override { return m_strAppName; }
};

CWinApp* AfxGetApp();

// Process start-up, the back end's: derives the title and help path from the executable,
// runs InitInstance and ExitInstance, and returns the exit status.
int AfxWinMain(int argc, char** argv);
