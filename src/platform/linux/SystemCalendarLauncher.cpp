/*
 * Starts a calendar program by trying desktop entries in turn until one launches. The handlers set
 * for calendar files come first, the built-in list after them.
 */
#include "platform/SystemCalendarLauncher.h"

#include "model/SystemLog.h"
#include "platform/linux/DesktopEntry.h"
#include "platform/linux/XdgMimeDefaults.h"

namespace tembrel::SystemCalendarLauncher {

namespace {

const QString calendarType = QStringLiteral("text/calendar");

// Calendars of the common desktops, for when no default handler of calendar files is set.
QStringList wellKnownCalendars() {
    // The order is the order of trying.
    return {QStringLiteral("org.gnome.Calendar.desktop"),
            QStringLiteral("org.kde.merkuro.calendar.desktop"),
            QStringLiteral("org.kde.korganizer.desktop"),
            QStringLiteral("org.gnome.Evolution.desktop"),
            QStringLiteral("net.thunderbird.Thunderbird.desktop"),
            QStringLiteral("thunderbird.desktop")};
}

} // namespace

bool open() {
    QStringList candidates = XdgMimeDefaults::defaultApplications(calendarType);
    for (const QString& id : wellKnownCalendars()) {
        // An id that is already a default keeps its earlier place and is not tried twice.
        if (!candidates.contains(id))
            candidates.append(id);
    }
    for (const QString& id : candidates) {
        const QString path = DesktopEntry::locate(id);
        // Not being installed is the normal case for most ids, so it is passed over without a log
        // line.
        if (path.isEmpty())
            continue;
        const std::optional<DesktopEntry> entry = DesktopEntry::load(path);
        if (!entry)
            continue;
        if (entry->launchDetached())
            return true;
        systemLog(QStringLiteral("[SystemCalendarLauncher] 无法启动 %1").arg(path));
    }
    // Also reached when entries were found but none would start. The line names the type and all
    // ids tried.
    systemLog(QStringLiteral("[SystemCalendarLauncher] 找不到系统日历：%1")
                  .arg(QStringList{calendarType, candidates.join(QStringLiteral(", "))}.join(
                      QStringLiteral(", "))));
    return false;
}

} // namespace tembrel::SystemCalendarLauncher
