/*
 * Declares the object a tray host talks to: properties it reads, slots it calls and signals that
 * tell it to read again. The tray item registers it with scriptable contents and all properties,
 * so Q_SCRIPTABLE decides which slots and signals reach the bus. The owner pushes icons, tooltip
 * and label in through the setters and hears of clicks through the two unmarked signals.
 */
#pragma once

#include "platform/linux/DBusTrayTypes.h"

#include <QDBusObjectPath>
#include <QObject>

namespace tembrel {

// The org.kde.StatusNotifierItem object at /StatusNotifierItem, with the Ayatana label
// extension. D-Bus member names are the interface's own.
class StatusNotifierItemObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(tembrel::DBusIconPixmapList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ iconName)
    Q_PROPERTY(QString AttentionIconName READ iconName)
    Q_PROPERTY(tembrel::DBusToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(QString XAyatanaLabel READ label)
    Q_PROPERTY(QString XAyatanaLabelGuide READ label)

public:
    explicit StatusNotifierItemObject(QObject* parent = nullptr);

    static QString objectPath() { return QStringLiteral("/StatusNotifierItem"); }
    // The host learns this path from the Menu property, so the menu exporter has to be registered
    // at the same one.
    static QString menuPath() { return QStringLiteral("/MenuBar"); }

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return QStringLiteral("tembrel"); }
    QString title() const { return QStringLiteral("tembrel"); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    // One getter backs IconName, OverlayIconName and AttentionIconName, so a name returned here
    // would show up in all three.
    QString iconName() const { return QString(); }
    DBusIconPixmapList iconPixmap() const { return m_icons; }
    DBusToolTip toolTip() const;
    // False tells the host that a primary click should call Activate and not just open the menu.
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return QDBusObjectPath(menuPath()); }
    // Also read as XAyatanaLabelGuide, the text by which a host may reserve width, so that width
    // follows the current label.
    QString label() const { return m_label; }

    void setIcons(const DBusIconPixmapList& icons);
    void setToolTipText(const QString& text);
    void setLabel(const QString& text);

public Q_SLOTS:
    // Hosts find these slots by name and argument types at run time; a rename or a changed type
    // still compiles but breaks their calls.
    Q_SCRIPTABLE void Activate(int x, int y);
    Q_SCRIPTABLE void SecondaryActivate(int x, int y);
    Q_SCRIPTABLE void ContextMenu(int x, int y);
    Q_SCRIPTABLE void Scroll(int delta, const QString& orientation);

Q_SIGNALS:
    Q_SCRIPTABLE void NewTitle();
    Q_SCRIPTABLE void NewIcon();
    Q_SCRIPTABLE void NewAttentionIcon();
    Q_SCRIPTABLE void NewOverlayIcon();
    Q_SCRIPTABLE void NewToolTip();
    Q_SCRIPTABLE void NewStatus(const QString& status);
    Q_SCRIPTABLE void XAyatanaNewLabel(const QString& label, const QString& guide);

    // Not exported: the item's owner listens to these.
    void activateRequested(int x, int y);
    void contextMenuRequested(int x, int y);

private:
    // The host may read these at any moment through the getters, so a new value must be in place
    // before its signal goes out.
    DBusIconPixmapList m_icons;
    QString m_toolTipText;
    QString m_label;
};

} // namespace tembrel
