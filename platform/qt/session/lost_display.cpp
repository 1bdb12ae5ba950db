#include "platform/qt/session/lost_display.h"

#include <unistd.h>

#include <QString>
#include <atomic>
#include <cstdio>

namespace {
// Qt's message handler is a plain function: what it needs lives here for the whole run.
QtMessageHandler g_forward = nullptr;
int (*g_endRun)() = nullptr;
std::atomic_flag g_ending;  // the run ends once, whichever thread reports it first
thread_local bool t_ending = false;

// What Qt 6's platform plugins say just before they end the process.
bool SaysTheDisplayIsLost(const QString& text) {
    return text.startsWith(QLatin1String("The X11 connection broke")) ||
           text.startsWith(QLatin1String("The Wayland connection broke")) ||
           text.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void Messages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    g_forward(type, context, text);
    if (type != QtWarningMsg || !SaysTheDisplayIsLost(text) || t_ending) return;
    if (g_ending.test_and_set()) {
        // Qt reports the loss from more than one thread, each about to end the process: this
        // one waits for the first to finish the run's end, which then ends the process itself.
        for (;;) pause();
    }
    t_ending = true;
    const int status = g_endRun();
    std::fflush(nullptr);
    // Qt's own end of the process would follow, with its status and not ours.
    _exit(status);
}
}  // namespace

void EndTheRunWhenTheDisplayIsLost(QtMessageHandler forward, int (*endRun)()) {
    g_forward = forward;
    g_endRun = endRun;
    qInstallMessageHandler(Messages);
}
