#include "platform/message_box.h"

#include <QMessageBox>

#include "platform/app_context.h"
#include "platform/qt/window/modal_owner.h"

int AfxMessageBox(const CString& text) {
    // Every box the program shows has OK only; those always carry the warning icon.
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(AfxGetAppTitle()),
                    QString::fromStdString(text), QMessageBox::Ok, ModalOwner());
    box.exec();
    return IDOK;
}

int AfxMessageBox(UINT promptId) {
    CString text;
    text.LoadString(promptId);
    return AfxMessageBox(text);
}
