// Where a dialog window opens: centred on its owner, or on the screen, with its frame.

#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/placement/placement.h"
#include "platform/qt/window/dialog_window.h"

namespace {
ScreenRect ToScreenRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}
}  // namespace

void DialogWindow::PlaceBeforeShowing() {
    Centre();
    m_centreWhenFramed = frameGeometry().size() == size();
}

void DialogWindow::Centre() {
    QWidget* owner = parentWidget();
    const bool ownerIsReference = owner && owner->isVisible() && !owner->isMinimized();
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (ownerIsReference) {
        screen = QGuiApplication::screenAt(owner->frameGeometry().center());
        if (!screen) screen = owner->screen();
    }
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect reference = ownerIsReference ? owner->frameGeometry() : area;
    // Until the window manager frames this window its frame is unknown; the owner's frame is the
    // best guess for it.
    QSize outer = frameGeometry().size();
    if (outer == size() && owner) outer += owner->frameGeometry().size() - owner->geometry().size();
    const ScreenPoint position = CenteredPosition(outer.width(), outer.height(),
                                                  ToScreenRect(reference), ToScreenRect(area));
    move(position.x, position.y);
}
