#include "platform/help.h"

#include <QCoreApplication>
#include <QProcess>

#include "platform/framework_strings.h"
#include "platform/message_box.h"

namespace {
constexpr const char* kViewerName = "vorl-help";
}

BOOL WinHelp(const char* helpFile, UINT context) {
    const QString viewer = QCoreApplication::applicationDirPath() + '/' + kViewerName;
    // The file and the context go as arguments, never through a shell.
    if (!QProcess::startDetached(viewer, {QString::fromUtf8(helpFile), QString::number(context)})) {
        AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP);
        return FALSE;
    }
    return TRUE;
}
