#include "platform/qt/accessibility/announcement.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QWidget>

// Screen readers speak a new description of the control that has the focus. Qt 6.4 reports such
// a change with the control in place of its description, which Orca cannot speak, so the event
// goes out here, on Qt's own connection to the accessibility bus, with the news as the new
// description. The control's real description stays as it was.
void AnnounceControl(QWidget* control) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != control->window() || !QAccessible::isActive()) return;
    QDBusConnection bus(QStringLiteral("a11y"));  // the name Qt's bridge gives its connection
    if (!bus.isConnected()) return;

    QAccessibleInterface* source = QAccessible::queryAccessibleInterface(control);
    const QString name = source->text(QAccessible::Name);
    const QString value = source->text(QAccessible::Value);
    const QString news = name.isEmpty() ? value : name + ' ' + value;

    const QAccessible::Id focused =
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(focus));
    QDBusMessage change = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(focused),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    change << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(news)) << QVariantMap{};
    bus.send(change);
}
