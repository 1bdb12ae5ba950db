#include "platform/qt/session/modal_in_front.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {
// Whether the window belongs to the modal one: itself, or its menus and boxes.
bool BelongsTo(const QWindow* window, const QWindow* modal) {
    for (; window; window = window->transientParent()) {
        if (window == modal) return true;
    }
    return false;
}
}  // namespace

void KeepModalWindowsInFront() {
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* focused) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!focused || !modal || !modal->windowHandle() || focused->type() == Qt::Popup ||
            BelongsTo(focused, modal->windowHandle()))
            return;
        modal->raise();
        modal->activateWindow();
    });
}
