/*
 * Carries out a window's calls on the Qt widget that shows it. AttachWidget and AddControlWidget
 * wrap a widget in a peer and hand the peer to the CWnd; WidgetOf later goes back from the CWnd to
 * the widget. The peer holds a plain pointer and does not delete the widget, so the widget has to
 * outlive the calls made through it.
 */
#include "platform/qt/window/widget_peer.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "platform/qt/accessibility/announcement.h"
#include "platform/qt/drawing/control_widgets.h"
#include "platform/qt/drawing/icon_resource.h"
#include "platform/qt/window/window_side.h"

CString WidgetPeer::GetText() const {
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        text = edit->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        text = button->text();
    } else if (auto* label = qobject_cast<QLabel*>(m_widget)) {
        text = label->text();
    } else if (auto* box = qobject_cast<QGroupBox*>(m_widget)) {
        text = box->title();
    } else {
        // A widget of none of the types above, such as the dialog window itself, keeps its text as
        // the window title.
        text = m_widget->windowTitle();
    }
    return text.toStdString();
}

void WidgetPeer::SetText(const CString& utf8) {
    const QString text = QString::fromStdString(utf8);
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        edit->setText(text);
        // Like the classic edit control, a text set by the program shows from its start.
        edit->setCursorPosition(0);
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        button->setText(text);
        button->setShortcut({});  // mnemonics are the dialog's, not Qt's
    } else if (qobject_cast<QLabel*>(m_widget)) {
        SetStaticText(m_widget, text);
    } else if (auto* box = qobject_cast<QGroupBox*>(m_widget)) {
        box->setTitle(text);
    } else {
        m_widget->setWindowTitle(text);
    }
}

void WidgetPeer::SetAccessibleName(const CString& name) {
    m_widget->setAccessibleName(QString::fromStdString(name));
}

BOOL WidgetPeer::GetModify() const {
    // Qt clears the flag whenever the program sets the text, as the classic edit control does.
    auto* edit = qobject_cast<QLineEdit*>(m_widget);
    return edit && edit->isModified();
}

int WidgetPeer::GetCheck() const {
    auto* button = qobject_cast<QAbstractButton*>(m_widget);
    return button && button->isChecked() ? 1 : 0;
}

// Clearing a radio button works because RadioButton turns Qt's auto-exclusion off; with it on, Qt
// would keep the group's checked button checked.
void WidgetPeer::SetCheck(int check) {
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) button->setChecked(check != 0);
}

void WidgetPeer::SetSel(int start, int end) {
    auto* edit = qobject_cast<QLineEdit*>(m_widget);
    if (!edit) return;
    // A negative end means the end of the text. Qt wants a length, not an end: for "12345", (0,
    // -1) becomes end 5 and selects 5 characters from 0.
    if (end < 0) end = int(edit->text().size());
    edit->setSelection(start, end - start);
}

void WidgetPeer::SetFocus() {
    m_widget->setFocus(Qt::OtherFocusReason);
}

BOOL WidgetPeer::HasMinimizeBox() const {
    return (m_widget->windowFlags() & Qt::WindowMinimizeButtonHint) ? TRUE : FALSE;
}

void WidgetPeer::Minimize() {
    m_widget->showMinimized();
}

void WidgetPeer::SetIcons(HICON smallIcon, HICON bigIcon) {
    // X11 takes one icon with all its sizes; the desktop picks the size it needs.
    QIcon combined;
    for (HICON part : {smallIcon, bigIcon}) {
        // A null handle adds no sizes; if both are null, the window gets an empty icon.
        if (!part) continue;
        for (const QSize& size : part->icon.availableSizes())
            combined.addPixmap(part->icon.pixmap(size));
    }
    m_widget->setWindowIcon(combined);
}

void WidgetPeer::Announce() {
    AnnounceControl(m_widget);
}

QWidget* WidgetOf(const CWnd& window) {
    // The cast is unchecked, so it relies on the window's peer being a WidgetPeer, as the two
    // functions below make it.
    const auto* peer = static_cast<const WidgetPeer*>(window.GetPeer());
    return peer ? peer->Widget() : nullptr;
}

void AttachWidget(CWnd& window, QWidget* widget) {
    window.Attach(std::make_unique<WidgetPeer>(widget));
}

CWnd* AddControlWidget(CWnd& window, const ControlTemplate& control, QWidget* widget) {
    return window.AddControl(control, std::make_unique<WidgetPeer>(widget));
}
