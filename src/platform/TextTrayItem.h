#pragma once

#include "platform/TrayPresentation.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>

class QMenu;

namespace tembrel {

// A tray item that can show a text label beside its icon, where the desktop's tray host
// offers one (StatusNotifierItem hosts on Linux). The shell falls back to QSystemTrayIcon
// while isActive() is false.
class TextTrayItem : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // nullptr on platforms without such hosts.
    static std::unique_ptr<TextTrayItem> create(QObject* parent = nullptr);

    virtual bool isActive() const = 0;
    // What the host that accepted the item shows of it: unknown while inactive and until the
    // host's program is known.
    virtual TrayDisplay hostDisplay() const = 0;
    // Whether a host has answered the item's registration, or there is none to ask. Until then
    // the shell holds its fallback back, so that a starting tray never shows two icons.
    virtual bool isDecided() const = 0;
    virtual void setIcons(const QList<QImage>& squareIcons) = 0;
    virtual void setToolTip(const QString& text) = 0;
    virtual void setLabel(const QString& text) = 0;
    // The menu stays owned by the caller; its actions are exported as they change.
    virtual void setMenu(QMenu* menu) = 0;

Q_SIGNALS:
    // Also when the first answer leaves the item inactive.
    void activeChanged(bool active);
    void hostDisplayChanged(tembrel::TrayDisplay display);
    // A left click: where the host says it was on screen, or a null point when it does not
    // say, or says it in its own widget's coordinates rather than the screen's.
    void activated(QPoint screenPosition);
    void contextMenuRequested(QPoint screenPosition);
};

} // namespace tembrel
