/*
 * Gives Qt's accessibility layer its own interfaces for radio buttons, push buttons, group boxes
 * and read-only line edits. UseAccessibleInterfaceOfControl installs the factory ControlInterface,
 * which picks the class by the widget's type, and discards an interface that was made too early.
 * RelateLabelToControl records what a frame names in a dynamic property on the frame.
 * AccessibleFrame reads that list directly, while AccessibleRadio finds its frames by searching
 * its siblings' lists, so a frame and its radio buttons must share a parent.
 */
#include "platform/qt/accessibility/accessible_controls.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// On a label or a frame: the controls it names.
constexpr char kNamedControls[] = "vorlNamedControls";

QList<QObject*> ControlsNamedBy(const QObject* label) {
    QList<QObject*> controls;
    // A widget without the property yields an empty list, so it simply names nothing. The entries
    // are plain pointers and do not keep the controls alive.
    for (const QVariant& control : label->property(kNamedControls).toList())
        controls.append(control.value<QObject*>());
    return controls;
}

// The frames beside a control that name it.
Relations FramesNaming(const QWidget* control) {
    Relations frames;
    // Needs a control that has a parent widget. Only direct children of that parent are searched,
    // so a frame elsewhere in the window is not found.
    for (QObject* sibling : control->parentWidget()->children()) {
        if (qobject_cast<QGroupBox*>(sibling) && ControlsNamedBy(sibling).contains(control))
            frames.append({QAccessible::queryAccessibleInterface(sibling), QAccessible::Label});
    }
    return frames;
}

// A control text without the '&' that marks its mnemonic.
QString WithoutMnemonic(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // After a removal the loop steps over the character that moved into the gap, so a doubled
        // '&' leaves one: "&Open" becomes "Open" and "R&&D" becomes "R&D".
        if (text[i] == '&') text.remove(i, 1);
    }
    return text;
}

// A button whose press action is a user's click.
class AccessibleClickable : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QStringList actionNames() const override {
        // The press action goes in front of the names that the base class offers.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            // click() emits the same signals as a mouse click and does nothing on a disabled
            // button. The cast holds because the derived classes pass in only radio and push
            // buttons.
            static_cast<QAbstractButton*>(widget())->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
};

class AccessibleRadio : public AccessibleClickable {
public:
    explicit AccessibleRadio(QRadioButton* radio)
        : AccessibleClickable(radio, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        // The generic widget state knows nothing of checking, so both flags are added here from
        // the live button.
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Radio()->isChecked();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        // An accessible name set explicitly on the widget wins over the caption; the base class
        // returns it.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return WithoutMnemonic(Radio()->text());
        return QAccessibleWidget::text(kind);
    }

    // The frame names the group first, then the button's own label names the button.
    Relations relations(QAccessible::Relation match) const override {
        // The match argument is a set of flags, so the siblings are searched only when labels are
        // among the relations asked for.
        Relations related = (match & QAccessible::Label) ? FramesNaming(widget()) : Relations{};
        return related + QAccessibleWidget::relations(match);
    }

private:
    QRadioButton* Radio() const { return static_cast<QRadioButton*>(widget()); }
};

// A push button whose shortcut is its mnemonic, Alt and the letter, which presses it.
class AccessibleButton : public AccessibleClickable {
public:
    explicit AccessibleButton(QPushButton* button)
        : AccessibleClickable(button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.defaultButton = Button()->isDefault();
        state.pressed = Button()->isDown();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return WithoutMnemonic(Button()->text());
        // The same shortcut text is given here and in keyBindingsForAction, so the two answers
        // agree.
        if (kind == QAccessible::Accelerator) return Shortcut();
        return QAccessibleWidget::text(kind);
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        // Only pressing has a key. A caption without a mnemonic gives an empty list, not a list
        // with an empty string.
        if (action != pressAction()) return {};
        const QString shortcut = Shortcut();
        return shortcut.isEmpty() ? QStringList{} : QStringList{shortcut};
    }

private:
    QPushButton* Button() const { return static_cast<QPushButton*>(widget()); }
    QString Shortcut() const {
        // Built from the caption on each request, so it follows a changed text: "&Save" gives
        // Alt+S, in the platform's spelling.
        return QKeySequence::mnemonic(Button()->text()).toString(QKeySequence::NativeText);
    }
};

// A frame: a group with its caption as its name, and the label for the controls it names.
class AccessibleFrame : public QAccessibleWidget {
public:
    explicit AccessibleFrame(QGroupBox* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return WithoutMnemonic(static_cast<QGroupBox*>(widget())->title());
        return QAccessibleWidget::text(kind);
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations related = QAccessibleWidget::relations(match);
        // This is the opposite end of the relation that FramesNaming reports: there the frame is
        // the label, here the controls are what it labels.
        if (!(match & QAccessible::Labelled)) return related;
        for (QObject* control : ControlsNamedBy(widget()))
            related.append({QAccessible::queryAccessibleInterface(control), QAccessible::Labelled});
        return related;
    }
};

// A text that can be read, selected and copied, but not changed.
class AccessibleReadOnlyEdit : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleReadOnlyEdit(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Qt reaches the text methods only through this call. The cast matters because the result
        // is a void pointer and, with two base classes, the text interface lies at a different
        // address from the object's first base.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        // Starts from the widget's general state, such as focus and visibility, and overrides only
        // what concerns editing.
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
        // A line edit has at most one selection, number 0. Any other index, or no selection,
        // reports the empty range 0 to 0.
        if (index == 0 && Edit()->hasSelectedText()) {
            *start = Edit()->selectionStart();
            *end = Edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    // With room for a single selection, adding one replaces the current one.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Edit()->deselect(); }
    void setSelection(int, int start, int end) override {
        // The interface passes an end position, QLineEdit wants a length: 2 to 5 becomes start 2,
        // length 3.
        Edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        // The end is exclusive: 1 to 3 of "vorl" gives "or".
        return Edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(Edit()->text().size()); }
    QRect characterRect(int offset) const override {
        const QFontMetrics metrics = Edit()->fontMetrics();
        const QString text = Edit()->text();
        const QRect line = Edit()->contentsRect();
        // The width of the text before the character gives its left edge. An offset at the end of
        // the text leaves no character to measure and gives a rectangle of zero width.
        const int left = line.left() + metrics.horizontalAdvance(text.left(offset));
        const QRect local(left, line.top(), metrics.horizontalAdvance(text.mid(offset, 1)),
                          line.height());
        // Assistive technology works in screen coordinates, so the corner is mapped from the
        // widget; offsetAtPoint maps the other way.
        return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    // Moving the cursor makes the line edit scroll to it; the end of the range is not used.
    void scrollToSubstring(int start, int) override { Edit()->setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
};

bool NeedsOwnInterface(QObject* object) {
    auto* edit = qobject_cast<QLineEdit*>(object);
    // A line edit counts only while it is read-only, so the answer can change during construction.
    // That is why the flags must be set before UseAccessibleInterfaceOfControl runs.
    return qobject_cast<QRadioButton*>(object) || qobject_cast<QPushButton*>(object) ||
           qobject_cast<QGroupBox*>(object) || (edit && edit->isReadOnly());
}

// Asked for every object, also while a control is still being built.
QAccessibleInterface* ControlInterface(const QString&, QObject* object) {
    // Null tells Qt to go on to its other factories, so other widgets keep their usual interfaces.
    if (!NeedsOwnInterface(object)) return nullptr;
    if (auto* radio = qobject_cast<QRadioButton*>(object)) return new AccessibleRadio(radio);
    if (auto* button = qobject_cast<QPushButton*>(object)) return new AccessibleButton(button);
    if (auto* frame = qobject_cast<QGroupBox*>(object)) return new AccessibleFrame(frame);
    // Only a read-only line edit can get this far, which makes the static cast valid. A type added
    // to NeedsOwnInterface needs its own branch above, and an entry in IsOwnInterface.
    return new AccessibleReadOnlyEdit(static_cast<QLineEdit*>(object));
}

bool IsOwnInterface(QAccessibleInterface* made) {
    // Without a class listed here, its interface would be discarded on each call of
    // UseAccessibleInterfaceOfControl.
    return dynamic_cast<AccessibleRadio*>(made) || dynamic_cast<AccessibleButton*>(made) ||
           dynamic_cast<AccessibleFrame*>(made) || dynamic_cast<AccessibleReadOnlyEdit*>(made);
}
}  // namespace

void UseAccessibleInterfaceOfControl(QWidget* control) {
    // The static initializer installs the factory on the first call only. It has to come before
    // the query below, so that a control without an interface gets ours straight away.
    static const bool installed = (QAccessible::installFactory(ControlInterface), true);
    (void)installed;
    // Qt keeps the first interface it made for an object: one made from the unfinished control
    // goes, and the next request makes ours.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control);
    // An interface of ours is kept, so calling this again for the same control changes nothing.
    if (NeedsOwnInterface(control) && !IsOwnInterface(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void RelateLabelToControl(QWidget* label, QWidget* control) {
    // Only a QLabel can have a buddy; a frame takes the property route below.
    if (auto* text = qobject_cast<QLabel*>(label)) {
        // Qt relates a label to its buddy both ways.
        text->setBuddy(control);
        return;
    }
    // The property is read as a copy, so the extended list has to be stored back. Appending lets
    // one frame name several controls, such as a group of radio buttons.
    QVariantList named = label->property(kNamedControls).toList();
    // Stored as QObject*, the type that ControlsNamedBy reads back.
    named.append(QVariant::fromValue<QObject*>(control));
    label->setProperty(kNamedControls, named);
}
