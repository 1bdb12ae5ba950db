#include "platform/qt/session/end_of_run.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "platform/dialog.h"

namespace {
// Written by the signal handler, read by the event loop: no Qt call in a signal handler.
int g_wakeUp[2] = {-1, -1};

void OnEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(g_wakeUp[1], &byte, 1);
    errno = saved;
}

void EndEveryDialog() {
    // Message boxes are not dialogs of ours; they would hold the run open.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) box->reject();
    }
    CDialog::CancelEveryDialog();
}
}  // namespace

void InstallEndOfRunRequests() {
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [] { EndEveryDialog(); });

    if (pipe2(g_wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the signals keep their defaults
    auto* notifier = new QSocketNotifier(g_wakeUp[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char bytes[16];
        while (read(g_wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        EndEveryDialog();
    });
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // Started under nohup, the program outlives its terminal, as the user asked.
        struct sigaction inherited {};
        if (signal == SIGHUP && sigaction(SIGHUP, nullptr, &inherited) == 0 &&
            inherited.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
        sigaddset(&handled, signal);
    }
    // A parent may have blocked them, and a blocked mask outlives exec.
    pthread_sigmask(SIG_UNBLOCK, &handled, nullptr);
}
