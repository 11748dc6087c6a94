/*
 * Plain value types whose fields stand in the order of their D-Bus signatures, with the stream
 * operators that carry them over the bus. Changing a field's type or place means changing both
 * operators and the signature together. Menu structures are filled by DBusMenuExporter and refer
 * to actions by integer id.
 */
#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tembrel {

// The wire types of the StatusNotifierItem and dbusmenu interfaces.

struct DBusIconPixmap // (iiay): ARGB32 in network byte order
{
    int width = 0;
    int height = 0;
    // Four bytes per pixel in the order A, R, G, B: a 22 by 22 icon takes 1936 bytes.
    QByteArray data;
};
using DBusIconPixmapList = QList<DBusIconPixmap>;

struct DBusToolTip // (sa(iiay)ss)
{
    QString iconName;
    DBusIconPixmapList icons;
    QString title;
    QString text;
};

struct DBusMenuItem // (ia{sv})
{
    int id = 0;
    QVariantMap properties;
};
using DBusMenuItemList = QList<DBusMenuItem>;

// Carries property names without values, for properties that went back to their defaults.
struct DBusMenuItemKeys // (ias)
{
    int id = 0;
    QStringList properties;
};
using DBusMenuItemKeysList = QList<DBusMenuItemKeys>;

struct DBusMenuLayoutItem // (ia{sv}av), children wrapped in variants
{
    int id = 0;
    QVariantMap properties;
    QList<DBusMenuLayoutItem> children;
};

using DBusMenuShortcut = QList<QStringList>; // aas

// Must run before the first of these types is sent or received; later calls do nothing.
void registerDBusTrayTypes();

QDBusArgument& operator<<(QDBusArgument& arg, const DBusIconPixmap& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusIconPixmap& value);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusToolTip& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusToolTip& value);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItem& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItem& value);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItemKeys& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItemKeys& value);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuLayoutItem& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuLayoutItem& value);

} // namespace tembrel

// The macro has to stand at global scope, hence the full names.
Q_DECLARE_METATYPE(tembrel::DBusIconPixmap)
Q_DECLARE_METATYPE(tembrel::DBusToolTip)
Q_DECLARE_METATYPE(tembrel::DBusMenuItem)
Q_DECLARE_METATYPE(tembrel::DBusMenuItemKeys)
Q_DECLARE_METATYPE(tembrel::DBusMenuLayoutItem)
