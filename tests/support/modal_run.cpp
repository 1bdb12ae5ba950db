#include "tests/support/modal_run.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "platform/dialog.h"

INT_PTR RunModal(CDialog& dialog, const std::function<void()>& whileOpen) {
    // Waits for the window to show (a message box during initialisation runs a loop of its own
    // first); the timer dies with this call, so a dialog that never opens never runs `whileOpen`.
    QTimer opened;
    QObject::connect(&opened, &QTimer::timeout, [&] {
        if (!WidgetOf(dialog) || !WidgetOf(dialog)->isVisible()) return;
        opened.stop();
        whileOpen();
        if (WidgetOf(dialog) && WidgetOf(dialog)->isVisible()) dialog.EndDialog(-2);
    });
    opened.start(1);
    return dialog.DoModal();
}

void WhenDialogOpens(std::function<void(CDialog&)> action) {
    auto* poll = new QTimer;
    QWidget* alreadyOpen = QApplication::activeModalWidget();
    QObject::connect(poll, &QTimer::timeout, [poll, alreadyOpen, action = std::move(action)] {
        QWidget* window = QApplication::activeModalWidget();
        CDialog* active = CDialog::GetActiveDialog();
        if (!window || !active || WidgetOf(*active) != window || window == alreadyOpen ||
            !window->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        CDialog& dialog = *active;
        action(dialog);
        if (WidgetOf(dialog) && WidgetOf(dialog)->isVisible()) dialog.EndDialog(IDCANCEL);
    });
    poll->start(1);
}

MessageBoxAnswerer::MessageBoxAnswerer() {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        QWidget* owner = box->parentWidget();
        m_boxes.push_back({box->windowTitle(), box->text(), box->icon() == QMessageBox::Warning,
                           owner && QApplication::activeModalWidget() != owner});
        box->button(QMessageBox::Ok)->click();
    });
    m_timer.start();
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    m_timer.stop();
}

QStringList MessageBoxAnswerer::Texts() const {
    QStringList texts;
    for (const Box& box : m_boxes) texts << box.text;
    return texts;
}

QWidget* FocusedWidget(CWnd& dialog) {
    QWidget* window = WidgetOf(dialog);
    return window && window->focusWidget() ? window->focusWidget() : window;
}

void PressKey(CWnd& dialog, int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(FocusedWidget(dialog), Qt::Key(key), modifiers);
}

void TypeText(CWnd& dialog, const QString& text) {
    QTest::keyClicks(FocusedWidget(dialog), text);
}

QWidget* WidgetAt(CWnd& dialog, QPoint position) {
    QWidget* window = WidgetOf(dialog);
    QWidget* child = window->childAt(position);
    return child ? child : window;
}

void ClickAt(CWnd& dialog, QPoint position) {
    QWidget* target = WidgetAt(dialog, position);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(WidgetOf(dialog), position));
}
