#include "platform/help.h"

#include "platform/framework_strings.h"
#include "platform/message_box.h"

// Windows has no WinHelp any more, and Vorl's own help window is not built for Windows yet: the
// user learns that the help cannot open, as when a help program is missing.
BOOL WinHelp(const char* helpFile, UINT) {
    CString text;
    text.LoadString(AFX_IDP_FAILED_TO_LAUNCH_HELP);
    AfxMessageBox(text + '\n' + helpFile);
    return FALSE;
}

void AfxQuitHelp() {}
