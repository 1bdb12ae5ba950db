#include "platform/help.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>
#include <memory>

#include "platform/framework_strings.h"
#include "platform/message_box.h"
#include "platform/qt/session/program_file.h"

namespace {
constexpr const char* kViewerName = VORL_HELP_VIEWER;  // the help viewer's program, beside ours
// How long the viewer has to end by itself before it is stopped.
constexpr int kQuitWaitMs = 3000;

// The one viewer of this run, and the help file it shows.
std::unique_ptr<QProcess> g_viewer;
QString g_viewerFile;

bool ViewerRunning() {
    return g_viewer && g_viewer->state() == QProcess::Running;
}
}  // namespace

BOOL WinHelp(const char* helpFile, UINT context) {
    const QString file = QString::fromUtf8(helpFile);
    if (ViewerRunning() && g_viewerFile == file) {
        // The open viewer comes to the front with the new topic.
        const QByteArray request = QByteArray::number(context) + '\n';
        if (g_viewer->write(request) == request.size()) return TRUE;
    }
    AfxQuitHelp();
    g_viewer = std::make_unique<QProcess>();
    g_viewer->setProcessChannelMode(QProcess::ForwardedChannels);
    // The file and the context go as arguments, never through a shell.
    const QString viewer =
        QFileInfo(QString::fromStdString(ProgramFile())).absolutePath() + '/' + kViewerName;
    QStringList arguments{file, QString::number(context)};
    // The viewer opens centred over the window that asked, as a dialog of ours would.
    if (const QWidget* front = QApplication::activeWindow()) {
        const QRect over = front->frameGeometry();
        arguments << QStringLiteral("%1,%2,%3,%4")
                         .arg(over.x())
                         .arg(over.y())
                         .arg(over.width())
                         .arg(over.height());
    }
    g_viewer->start(viewer, arguments);
    if (!g_viewer->waitForStarted()) {
        // The user, or whoever helps, learns which program could not start, and why.
        CString text;
        text.LoadString(AFX_IDP_FAILED_TO_LAUNCH_HELP);
        text += '\n' + (viewer + ": " + g_viewer->errorString()).toStdString();
        g_viewer.reset();
        AfxMessageBox(text);
        return FALSE;
    }
    g_viewerFile = file;
    return TRUE;
}

void AfxQuitHelp() {
    if (!g_viewer) return;
    // The viewer ends when its requests end.
    g_viewer->closeWriteChannel();
    if (!g_viewer->waitForFinished(kQuitWaitMs)) g_viewer->kill();
    g_viewer->waitForFinished(kQuitWaitMs);
    g_viewer.reset();
}
