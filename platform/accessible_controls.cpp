/*
 * Supplies Qt's accessibility layer with interfaces for radio buttons and read-only line edits. A
 * factory, installed on first use, answers for these two kinds and leaves other objects to Qt. The
 * interfaces keep no copy of the control's state but read the widget at each query. One predicate
 * serves both the factory and the entry function, so an interface is discarded just when the
 * factory would make its replacement.
 */
#include "platform/accessible_controls.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// Has the radio button role however the button is grouped, since the role is fixed at
// construction.
class AccessibleRadio : public QAccessibleWidget {
public:
    explicit AccessibleRadio(QRadioButton* radio)
        : QAccessibleWidget(radio, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Radio()->isChecked();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        // An accessible name set on the widget wins; otherwise the caption serves without its
        // mnemonic mark, so "&Red" is read as "Red".
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Radio()->text().remove('&');
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            // click() acts as a user's click, signals included; setting the checked state alone
            // would not emit clicked().
            Radio()->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QRadioButton* Radio() const { return static_cast<QRadioButton*>(widget()); }
};

// A text that can be read, selected and copied, but not changed.
class AccessibleReadOnlyEdit : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleReadOnlyEdit(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The text interface is the second base and lies at another address than the first; as
        // void* drops the type, the cast must come before the return, or the caller would use the
        // wrong base.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = false;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return Edit()->text();
        return QAccessibleWidget::text(kind);
    }

    // The text interface, over the field's one line.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // A line edit has at most one selection, so an index other than 0 reports the empty range
        // 0 to 0.
        if (index == 0 && Edit()->hasSelectedText()) {
            *start = Edit()->selectionStart();
            *end = Edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Edit()->deselect(); }
    void setSelection(int, int start, int end) override {
        // The interface gives an end, QLineEdit wants a length: 2 to 5 becomes start 2, length 3.
        Edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return Edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(Edit()->text().size()); }
    QRect characterRect(int offset) const override {
        const QFontMetrics metrics = Edit()->fontMetrics();
        const QString text = Edit()->text();
        const QRect line = Edit()->contentsRect();
        const int left = line.left() + metrics.horizontalAdvance(text.left(offset));
        const QRect local(left, line.top(), metrics.horizontalAdvance(text.mid(offset, 1)),
                          line.height());
        return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { Edit()->setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
};

bool NeedsOwnInterface(QObject* object) {
    if (qobject_cast<QRadioButton*>(object)) return true;
    auto* edit = qobject_cast<QLineEdit*>(object);
    // Depends on the flag at the time of asking: a field not yet set read-only gets Qt's
    // interface.
    return edit && edit->isReadOnly();
}

// Asked for every object, also while a control is still being built.
QAccessibleInterface* ControlInterface(const QString&, QObject* object) {
    // With nullptr Qt goes on to its own interface for the object.
    if (!NeedsOwnInterface(object)) return nullptr;
    if (auto* radio = qobject_cast<QRadioButton*>(object)) return new AccessibleRadio(radio);
    // The predicate leaves just a read-only QLineEdit here, which makes the static_cast valid.
    return new AccessibleReadOnlyEdit(static_cast<QLineEdit*>(object));
}
}  // namespace

void UseAccessibleInterfaceOfControl(QWidget* control) {
    // Static initialisation runs once, so later calls do not install the factory again.
    static const bool installed = (QAccessible::installFactory(ControlInterface), true);
    (void)installed;
    if (!NeedsOwnInterface(control)) return;
    // Qt keeps the first interface it made for an object: one made from the unfinished control
    // goes, and the next request makes ours.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control);
    // An interface of ours stays, so a second call for the same control discards nothing.
    if (!dynamic_cast<AccessibleRadio*>(made) && !dynamic_cast<AccessibleReadOnlyEdit*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
