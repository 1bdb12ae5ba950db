/*
 * Chooses the parent afresh at each call, so a box opened from a dialog belongs to that dialog.
 */
#include "platform/qt/window/modal_owner.h"

#include <QApplication>
#include <QWidget>

#include "platform/app_context.h"
#include "platform/qt/window/window_side.h"

QWidget* ModalOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    CWnd* main = AfxGetMainWnd();
    return main ? WidgetOf(*main) : nullptr;
}
