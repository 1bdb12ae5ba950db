#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/dialog.h"
#include "platform/qt/window/window_side.h"

// Runs the dialog modally, does `whileOpen` inside its loop, and closes it with `-2` if it is
// still open afterwards. Returns the end code. Fails the test, naming the dialog, when the dialog
// never shows or `whileOpen` does not run to its end.
INT_PTR RunModal(CDialog& dialog, const std::function<void()>& whileOpen);

// While it lives: once another dialog of the program opens modally, does `action` with it inside
// its loop and then cancels it if it is still open. Fails the test at its end, naming `what`,
// when no such dialog opened or `action` did not run to its end.
class NextDialog {
public:
    NextDialog(std::string what, std::function<void(CDialog&)> action);
    ~NextDialog();
    NextDialog(const NextDialog&) = delete;
    NextDialog& operator=(const NextDialog&) = delete;

private:
    void Poll();

    std::string m_what;
    std::function<void(CDialog&)> m_action;
    QWidget* m_alreadyOpen;
    int m_pollsLeft;
    bool m_opened = false;
    bool m_finished = false;
    QTimer m_poll;
};

// Answers every message box that opens while it lives by pressing its OK button, and keeps what
// they said, the way a user would see it.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer();
    ~MessageBoxAnswerer();

    struct Box {
        QString caption;
        QString text;
        bool warningIcon;
        bool ownerBlocked;  // the window under the box took no input while it was open
    };
    const std::vector<Box>& Boxes() const { return m_boxes; }
    QStringList Texts() const;

private:
    QTimer m_timer;
    std::vector<Box> m_boxes;
};

// Presses a key on whatever has the focus in the dialog, as the user would.
void PressKey(CWnd& dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeText(CWnd& dialog, const QString& text);
QWidget* FocusedWidget(CWnd& dialog);

// What the pointer reaches at a position in the dialog, found as Qt finds the receiver of a
// click: the topmost child there that takes mouse events.
QWidget* WidgetAt(CWnd& dialog, QPoint position);
// A click, of the left button unless told, at a position in the dialog, delivered to what the
// pointer reaches there.
void ClickAt(CWnd& dialog, QPoint position, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {});
