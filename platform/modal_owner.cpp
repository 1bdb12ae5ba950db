#include "platform/modal_owner.h"

#include <QApplication>
#include <QWidget>

#include "platform/win_app.h"

QWidget* AfxModalOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetWidget() : nullptr;
}
