#include "platform/radio_button.h"

#include <QAccessibleWidget>

namespace {
// Qt calls a checkable button that is not auto-exclusive a check box.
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
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Radio()->text().remove('&');
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            Radio()->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QRadioButton* Radio() const { return static_cast<QRadioButton*>(widget()); }
};

// Asked for every object; for a button it may be asked while the button is still being built, so
// it takes every radio button, ours or not, which is right for all of them.
QAccessibleInterface* AccessibleRadioFactory(const QString&, QObject* object) {
    auto* radio = qobject_cast<QRadioButton*>(object);
    return radio ? new AccessibleRadio(radio) : nullptr;
}

// Installed before the first button is built, since building it may already ask for its
// interface, which Qt then keeps for the button's life.
QWidget* WithAccessibleRadios(QWidget* parent) {
    static const bool installed = (QAccessible::installFactory(AccessibleRadioFactory), true);
    (void)installed;
    return parent;
}
}  // namespace

RadioButton::RadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, WithAccessibleRadios(parent)) {
    setAutoExclusive(false);
    setShortcut({});  // mnemonics are the dialog's
}
