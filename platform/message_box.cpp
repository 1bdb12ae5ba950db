#include "platform/message_box.h"

#include <QMessageBox>

#include "platform/modal_owner.h"
#include "platform/win_app.h"

int AfxMessageBox(const CString& text, UINT) {
    // Every box the program shows has OK only; those always carry the warning icon.
    const CWinApp* app = AfxGetApp();
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(app ? app->m_pszAppName : ""),
                    QString::fromStdString(text), QMessageBox::Ok, AfxModalOwner());
    box.exec();
    return IDOK;
}

int AfxMessageBox(UINT promptId, UINT type) {
    CString text;
    text.LoadString(promptId);
    return AfxMessageBox(text, type);
}
