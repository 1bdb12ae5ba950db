// The dialog keys: Enter, Esc, F1, the arrows in radio groups, and the menu keys.

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/app_context.h"
#include "platform/dispatch.h"
#include "platform/qt/accessibility/radio_group_relations.h"
#include "platform/qt/drawing/control_widgets.h"
#include "platform/qt/window/dialog_window.h"
#include "platform/qt/window/window_side.h"
#include "platform/radio_group.h"

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    CWnd* control = ControlOf(watched);
    if (!control) return QDialog::eventFilter(watched, event);
    const ControlTemplate& layout = *TemplateOf(*control);
    if (event->type() == QEvent::FocusIn) {
        MoveDefaultFrame(control);
        // Before a screen reader hears of the focus and asks about the control.
        ExposeRadioGroups();
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool typing = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typing && RefusesTypedText(layout, key->text())) {
            QApplication::beep();
            return true;
        }
        return HandleDialogKey(key);
    }
    // Dead keys, Compose and input methods type by committing text, not by key presses.
    if (event->type() == QEvent::InputMethod) {
        auto* composed = static_cast<QInputMethodEvent*>(event);
        if (RefusesTypedText(layout, composed->commitString())) {
            QApplication::beep();
            composed->setCommitString({});
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && layout.kind == ControlKind::Static &&
        (layout.flags & SS_NOTIFY) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        DispatchMessage(m_dialog, WM_COMMAND, MAKEWPARAM(layout.id, STN_CLICKED), LPARAM(control));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // The dialog keys replace QDialog's own Enter and Esc handling.
    if (!HandleDialogKey(event)) QWidget::keyPressEvent(event);
}

bool DialogWindow::HandleDialogKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    CWnd* focused = ControlOf(focusWidget());
    switch (event->key()) {
        case Qt::Key_F1:
            // Only plain F1 asks for help; with a modifier it does nothing at all.
            if (modifiers == Qt::NoModifier && AfxGetMainWnd()) {
                DispatchMessage(*AfxGetMainWnd(), WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
            }
            return true;
        case Qt::Key_Escape:
            DispatchMessage(m_dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (IsPushButton(focused)) {
                PressButton(focused->GetDlgCtrlID());
                return true;
            }
            UINT defaultId = IDOK;
            for (const ControlTemplate& layout : m_layout.controls) {
                if (layout.kind == ControlKind::DefPushButton) defaultId = layout.id;
            }
            PressButton(defaultId);
            return true;
        }
        case Qt::Key_Up:
        case Qt::Key_Left:
            return focused && focused->IsRadioButton() && MoveInRadioGroup(*focused, -1);
        case Qt::Key_Down:
        case Qt::Key_Right:
            return focused && focused->IsRadioButton() && MoveInRadioGroup(*focused, +1);
        case Qt::Key_Menu:
            // Qt itself asks the focus for its menu after this key.
            return false;
        case Qt::Key_F10:
            if (modifiers != Qt::ShiftModifier) return false;
            ShowMenuOfFocus();
            return true;
        case Qt::Key_Space:
            if (modifiers != Qt::AltModifier) return false;
            ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
            return true;
        default:
            break;
    }
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isLetterOrNumber() || (modifiers & Qt::ControlModifier)) {
        return false;
    }
    // A letter alone is typing while an edit field has the focus; with Alt it is a mnemonic.
    if (!(modifiers & Qt::AltModifier) && focused && focused->IsEdit()) return false;
    return PressMnemonic(text[0]) || (modifiers & Qt::AltModifier);
}

// As the Menu key does: the focused control is asked for its menu, at itself. An edit field
// shows its edit menu; any other control leaves it to the window, which shows the window menu.
void DialogWindow::ShowMenuOfFocus() {
    QWidget* focus = focusWidget() ? focusWidget() : this;
    const QPoint at = focus->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
    QApplication::sendEvent(focus, &request);
}

bool DialogWindow::MoveInRadioGroup(CWnd& radio, int step) {
    const std::vector<CWnd*> group = AfxGetRadioGroup(radio);
    const auto at = std::find(group.begin(), group.end(), &radio);
    if (at == group.end()) return false;
    const std::ptrdiff_t size = std::ptrdiff_t(group.size());
    CWnd* next = group[std::size_t(((at - group.begin()) + step + size) % size)];
    next->SetFocus();
    ClickRadio(*next);
    return true;
}

void DialogWindow::MoveDefaultFrame(const CWnd* focused) {
    // A push button with the focus is the one Enter presses, and shows it; elsewhere the
    // template's default button does.
    const bool buttonFocused = IsPushButton(focused);
    for (const auto& control : ControlsOf(m_dialog)) {
        if (!IsPushButton(control.get())) continue;
        const bool isDefault = buttonFocused
                                   ? control.get() == focused
                                   : TemplateOf(*control)->kind == ControlKind::DefPushButton;
        static_cast<QPushButton*>(WidgetOf(*control))->setDefault(isDefault);
    }
}
