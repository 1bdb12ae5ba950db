/*
 * Gives screen readers the group of a radio button by standing between them and Qt's accessibility
 * bridge. Each grouped button carries its whole group as a dynamic property. A front object takes
 * over the bridge's bus path, reads that property when asked for a button's relations, and hands
 * other messages to the bridge. Because the property is read at that moment, grouping the buttons
 * and installing the front may happen in either order.
 */
#include "platform/qt/accessibility/radio_group_relations.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QList>
#include <QWidget>

namespace {
// The names and numbers of the accessibility bus, as the bridge and AT-SPI use them.
const char kConnection[] = "a11y";
const char kObjects[] = "/org/a11y/atspi/accessible";
const char kAccessible[] = "org.a11y.atspi.Accessible";
constexpr uint kLabelFor = 1, kLabelledBy = 2, kMemberOf = 5;  // AT-SPI relation types

// On a radio button: the buttons of its group.
const char kGroup[] = "vorlRadioGroup";

struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};
struct Relation {
    uint type = 0;
    QList<ObjectReference> targets;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference) {
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference) {
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}
// Goes out as (ua(so)), so a list of relations makes the a(ua(so)) that GetRelationSet returns.
// The fields must be written and read in the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const Relation& relation) {
    argument.beginStructure();
    argument << relation.type << relation.targets;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, Relation& relation) {
    argument.beginStructure();
    argument >> relation.type >> relation.targets;
    argument.endStructure();
    return argument;
}
}  // namespace

Q_DECLARE_METATYPE(ObjectReference)
Q_DECLARE_METATYPE(Relation)

namespace {
QString PathOf(QAccessibleInterface* object) {
    return QString::fromLatin1(kObjects) + '/' + QString::number(QAccessible::uniqueId(object));
}

// Empty for a control never given to RelateRadioGroup, as the property is then missing;
// handleMessage leaves such a control to the bridge.
QList<QWidget*> GroupOf(const QObject* radio) {
    QList<QWidget*> group;
    for (const QVariant& member : radio->property(kGroup).toList())
        group.append(qobject_cast<QWidget*>(member.value<QObject*>()));
    return group;
}

// Answers the bridge's questions as the bridge does, except a radio button's relations, which
// also carry the member-of relation to its group.
class GroupRelationsFront : public QDBusVirtualObject {
public:
    explicit GroupRelationsFront(QDBusVirtualObject* bridge) : m_bridge(bridge) {
        // As a child of the bridge, the front is deleted with it and needs no other owner.
        setParent(bridge);
    }

    QString introspect(const QString& path) const override { return m_bridge->introspect(path); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() == QLatin1String(kAccessible) &&
            message.member() == QLatin1String("GetRelationSet")) {
            if (QAccessibleInterface* radio = ObjectAt(message.path())) {
                const QList<QWidget*> group = GroupOf(radio->object());
                if (!group.isEmpty()) {
                    connection.send(message.createReply(
                        QVariant::fromValue(RelationsOf(radio, group, connection))));
                    // True tells Qt D-Bus that the message is dealt with; passing it on as well
                    // could send a second reply.
                    return true;
                }
            }
        }
        return m_bridge->handleMessage(message, connection);
    }

private:
    static QAccessibleInterface* ObjectAt(const QString& path) {
        const QString prefix = QString::fromLatin1(kObjects) + '/';
        if (!path.startsWith(prefix)) return nullptr;
        bool number = false;
        // A path ending in /17 gives the id 17; one ending in a word, such as /root, does not
        // parse and so goes to the bridge.
        const QAccessible::Id id = path.mid(prefix.size()).toUInt(&number);
        return number ? QAccessible::accessibleInterface(id) : nullptr;
    }

    static QList<Relation> RelationsOf(QAccessibleInterface* radio, const QList<QWidget*>& group,
                                       const QDBusConnection& connection) {
        const QString service = connection.baseService();
        QList<Relation> relations;
        for (const auto& [other, kind] : radio->relations()) {
            // Qt says what the other object is to this one, AT-SPI what this one is to the other:
            // if the other is the Label, this one is labelled by it. Other kinds give 0 and are
            // left out.
            const uint type = kind == QAccessible::Label      ? kLabelledBy
                              : kind == QAccessible::Labelled ? kLabelFor
                                                              : 0;
            if (type) relations.append({type, {{service, QDBusObjectPath(PathOf(other))}}});
        }
        // Screen readers count the members of a group from the last, as GTK gives them.
        Relation members{kMemberOf, {}};
        // Buttons A, B, C go out as C, B, A, the one asked about among them.
        for (auto member = group.rbegin(); member != group.rend(); ++member) {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(*member);
            members.targets.append({service, QDBusObjectPath(PathOf(button))});
        }
        relations.append(members);
        return relations;
    }

    QDBusVirtualObject* m_bridge;
};
}  // namespace

void RelateRadioGroup(const QList<QWidget*>& group) {
    QVariantList members;
    for (QWidget* radio : group) members.append(QVariant::fromValue<QObject*>(radio));
    for (QWidget* radio : group) radio->setProperty(kGroup, members);
}

void ExposeRadioGroups() {
    if (!QAccessible::isActive()) return;
    QDBusConnection bus(QString::fromLatin1(kConnection));
    if (!bus.isConnected()) return;
    auto* bridge =
        qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(QString::fromLatin1(kObjects)));
    // On a later call the object found is the front itself, and wrapping it again would stack
    // fronts. It takes dynamic_cast, because the class has no Q_OBJECT for qobject_cast to use.
    if (!bridge || dynamic_cast<GroupRelationsFront*>(bridge)) return;
    // Qt D-Bus can marshal a custom type only once it is registered, lists as well as their
    // elements, so this comes before the front can be asked anything.
    static const bool registered =
        (qDBusRegisterMetaType<ObjectReference>(), qDBusRegisterMetaType<QList<ObjectReference>>(),
         qDBusRegisterMetaType<Relation>(), qDBusRegisterMetaType<QList<Relation>>(), true);
    (void)registered;
    auto* front = new GroupRelationsFront(bridge);
    // The path must be free before the front can register there; unregistering does not delete the
    // bridge.
    bus.unregisterObject(QString::fromLatin1(kObjects));
    if (!bus.registerVirtualObject(QString::fromLatin1(kObjects), front,
                                   QDBusConnection::SubPath)) {
        // The bridge answers again, without the groups.
        bus.registerVirtualObject(QString::fromLatin1(kObjects), bridge, QDBusConnection::SubPath);
        delete front;
    }
}
