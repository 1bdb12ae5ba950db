#include "platform/message_box.h"

#include "platform/app_context.h"
#include "platform/win32/text/wide_text.h"
#include "platform/win32/window/hwnd_peer.h"

int AfxMessageBox(const CString& text) {
    // Every box the program shows has OK only; those always carry the warning icon. It belongs
    // to the window in front, as the dialog manager's own boxes do.
    HWND owner = GetActiveWindow();
    if (!owner) owner = HandleOf(AfxGetMainWnd());
    MessageBoxW(owner, Widen(text).c_str(), Widen(AfxGetAppTitle()).c_str(),
                MB_OK | MB_ICONWARNING);
    return IDOK;
}

int AfxMessageBox(UINT promptId) {
    CString text;
    text.LoadString(promptId);
    return AfxMessageBox(text);
}
