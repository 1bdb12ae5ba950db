#include "platform/help.h"

#include "platform/app_context.h"
#include "platform/framework_strings.h"
#include "platform/message_box.h"
#include "platform/win32/help/help_window.h"
#include "platform/win32/text/wide_text.h"
#include "platform/win32/window/hwnd_peer.h"

// Windows has no WinHelp any more: the topics open in Vorl's own help window.
BOOL WinHelp(const char* helpFile, UINT context) {
    if (ShowHelpTopic(Widen(helpFile), context, HandleOf(AfxGetMainWnd()))) return TRUE;
    CString text;
    text.LoadString(AFX_IDP_FAILED_TO_LAUNCH_HELP);
    AfxMessageBox(text + '\n' + helpFile);
    return FALSE;
}

void AfxQuitHelp() {
    CloseHelpWindow();
}
