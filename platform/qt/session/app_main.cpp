// The run of the program over Qt: the process, the application object and the display.

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/qt/session/compositor_decorations.h"
#include "platform/qt/session/end_of_run.h"
#include "platform/qt/session/lost_display.h"
#include "platform/qt/session/modal_in_front.h"
#include "platform/qt/session/process_start.h"
#include "platform/qt/session/program_file.h"
#include "platform/qt/session/translations.h"
#include "platform/qt/session/user_time.h"
#include "platform/win_app.h"

namespace {
// While the application starts: the platform plugin's complaints are held back, and a start that
// cannot reach any display ends the program with one line instead of Qt's abort. A start that
// succeeds passes them on as they came.
QtMessageHandler g_defaultMessages = nullptr;
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> g_platformComplaints;

// Qt's painting starts at 15 bits a pixel (5 for each of red, green and blue).
constexpr int kLeastBitsAPixel = 15;

// The display of the platform that Qt runs on, or, before it has one, of the platform it tries
// first: a start asked to use X names X's display, also where a Wayland one is set.
QByteArray DisplayName() {
    const QString running = QGuiApplication::platformName();
    const bool wayland =
        running.isEmpty() ? QtWillUseWayland() : running.startsWith(QLatin1String("wayland"));
    QByteArray display = wayland ? qgetenv("WAYLAND_DISPLAY") : QByteArray();
    if (display.isEmpty()) display = qgetenv("DISPLAY");
    return display.isEmpty() ? QByteArray("(none is set)") : display;
}

void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const bool fromPlatform =
        context.category && std::string_view(context.category).starts_with("qt.qpa");
    if (type == QtFatalMsg) {
        std::fprintf(
            stderr, "vorl: cannot open the display %s: %s\n", DisplayName().constData(),
            // The first complaint says why.
            qPrintable(g_platformComplaints.empty() ? text : g_platformComplaints.front().text));
        std::_Exit(1);
    }
    if (fromPlatform) {
        g_platformComplaints.push_back({type, context.category, text});
        return;
    }
    g_defaultMessages(type, context, text);
}
}  // namespace

int AfxWinMain(int argc, char** argv) {
    PrepareProcess();
    // The program takes no arguments, and Qt's own (-reverse, -style...) change nothing either.
    int programNameOnly = std::min(argc, 1);
    g_defaultMessages = qInstallMessageHandler(StartupMessages);
    ChooseHowTitleBarsAreDrawn();
    QApplication application(programNameOnly, argv);
    // The entry that names the windows and gives their icon on a Wayland desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral(VORL_DESKTOP_ENTRY));
    EndTheRunWhenTheDisplayIsLost(g_defaultMessages, [] {
        CWinApp* app = AfxGetApp();
        if (!app) return 1;
        app->OnRunCutShort();
        return app->ExitInstance();
    });
    for (const HeldMessage& held : g_platformComplaints) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        g_defaultMessages(held.type, context, held.text);
    }
    g_platformComplaints.clear();
    // On a display of fewer bits a pixel Qt paints nothing, the window stays black, and its text
    // cursor crashes: the run ends before it starts, with the settings file as it was.
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen && screen->depth() < kLeastBitsAPixel) {
        std::fprintf(stderr,
                     "vorl: cannot draw on the display %s: it has %d bits a pixel, and %d or more "
                     "are needed\n",
                     DisplayName().constData(), screen->depth(), kLeastBitsAPixel);
        return 1;
    }
    InstallTranslations(QLocale());
    InstallEndOfRunRequests();
    KeepModalWindowsInFront();
    NoteUserInputTimes();
    CWinApp* app = AfxGetApp();
    if (!app) return 1;

    // The path as the bytes that the kernel gave, which need not be UTF-8.
    const std::string path = ProgramFile();
    const std::size_t name = path.rfind('/') + 1;
    const std::size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > name;
    app->m_strAppName = path.substr(name, hasExtension ? dot - name : std::string::npos);
    app->m_strHelpFilePath = (hasExtension ? path.substr(0, dot) : path) + ".HLP";

    if (app->InitInstance()) application.exec();
    return app->ExitInstance();
}
