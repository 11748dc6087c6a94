/*
 * Teaches QtDBus to send and read the tray structures. Registration ties each type to its stream
 * operators, which QtDBus then calls whenever such a value crosses the bus, also from inside a
 * QVariant. Each pair of operators must handle the same fields in the same order, as that order is
 * the D-Bus signature.
 */
#include "platform/linux/DBusTrayTypes.h"

#include <QDBusMetaType>
#include <QDBusVariant>
#include <mutex>

namespace tembrel {

void registerDBusTrayTypes() {
    // Every exporter calls this from its constructor; the flag makes repeated calls free of
    // effect.
    static std::once_flag once;
    std::call_once(once, [] {
        qDBusRegisterMetaType<DBusIconPixmap>();
        qDBusRegisterMetaType<DBusIconPixmapList>();
        qDBusRegisterMetaType<DBusToolTip>();
        qDBusRegisterMetaType<DBusMenuItem>();
        qDBusRegisterMetaType<DBusMenuItemList>();
        qDBusRegisterMetaType<DBusMenuItemKeys>();
        qDBusRegisterMetaType<DBusMenuItemKeysList>();
        qDBusRegisterMetaType<DBusMenuLayoutItem>();
        qDBusRegisterMetaType<DBusMenuShortcut>();
    });
}

QDBusArgument& operator<<(QDBusArgument& arg, const DBusIconPixmap& value) {
    arg.beginStructure();
    arg << value.width << value.height << value.data;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusIconPixmap& value) {
    arg.beginStructure();
    arg >> value.width >> value.height >> value.data;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const DBusToolTip& value) {
    arg.beginStructure();
    arg << value.iconName << value.icons << value.title << value.text;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusToolTip& value) {
    arg.beginStructure();
    arg >> value.iconName >> value.icons >> value.title >> value.text;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItem& value) {
    arg.beginStructure();
    arg << value.id << value.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItem& value) {
    arg.beginStructure();
    arg >> value.id >> value.properties;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItemKeys& value) {
    arg.beginStructure();
    arg << value.id << value.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItemKeys& value) {
    arg.beginStructure();
    arg >> value.id >> value.properties;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuLayoutItem& value) {
    arg.beginStructure();
    arg << value.id << value.properties;
    // The element type is named up front so that an item without children still writes a correctly
    // typed empty array.
    arg.beginArray(qMetaTypeId<QDBusVariant>());
    // D-Bus signatures cannot be recursive, so each child travels inside a variant. Sending it
    // runs this operator again for the child, which needs DBusMenuLayoutItem to be registered.
    for (const DBusMenuLayoutItem& child : value.children)
        arg << QDBusVariant(QVariant::fromValue(child));
    arg.endArray();
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuLayoutItem& value) {
    arg.beginStructure();
    arg >> value.id >> value.properties;
    // Reading appends, so children left from an earlier use of the value must go first.
    value.children.clear();
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant wrapped;
        arg >> wrapped;
        // QtDBus leaves a structure inside a variant undecoded, as a QDBusArgument; streaming from
        // that reads the child and, by recursion, its own children.
        const QDBusArgument inner = wrapped.variant().value<QDBusArgument>();
        DBusMenuLayoutItem child;
        inner >> child;
        value.children.append(child);
    }
    arg.endArray();
    arg.endStructure();
    return arg;
}

} // namespace tembrel
