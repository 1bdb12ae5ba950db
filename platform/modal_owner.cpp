/*
 * Chooses a parent for modal windows: the active modal widget, else the main window's, else null.
 */
#include "platform/modal_owner.h"

#include <QApplication>
#include <QWidget>

#include "platform/app_context.h"
#include "platform/wnd.h"

QWidget* AfxModalOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetWidget() : nullptr;
}
