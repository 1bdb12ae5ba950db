#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "platform/dialog.h"
#include "platform/window_side.h"

// Runs the dialog modally, does `whileOpen` inside its loop, and closes it with `-2` if it is
// still open afterwards. Returns the end code.
INT_PTR RunModal(CDialog& dialog, const std::function<void()>& whileOpen);

// Once another dialog of the program opens modally (within whatever run is about to start), does
// `action` with it inside its loop and then cancels it if it is still open.
void WhenDialogOpens(std::function<void(CDialog&)> action);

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
// A left click at a position in the dialog, delivered to what the pointer reaches there.
void ClickAt(CWnd& dialog, QPoint position);
