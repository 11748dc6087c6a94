/*
 * Opens the system's calendar application from its fixed path and reports whether that worked.
 */
#include "platform/SystemCalendarLauncher.h"

#include "model/SystemLog.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace tembrel::SystemCalendarLauncher {

namespace {

const QString applicationPath = QStringLiteral("/System/Applications/Calendar.app");

} // namespace

bool open() {
    // Only a missing application is logged; a launch that fails is told by the return value alone.
    if (QFileInfo::exists(applicationPath))
        return QDesktopServices::openUrl(QUrl::fromLocalFile(applicationPath));
    systemLog(QStringLiteral("[SystemCalendarLauncher] 找不到系统日历：%1").arg(applicationPath));
    return false;
}

} // namespace tembrel::SystemCalendarLauncher
