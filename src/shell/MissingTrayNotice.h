#pragma once

#include "platform/DesktopNotifications.h"

#include <QString>

namespace tembrel::MissingTrayNotice {

// Set once the desktop has shown the notice: it is not repeated at later starts.
inline const QString shownKey = QStringLiteral("didNoticeMissingTray");

// What to do where the session has no tray to show tembrel in.
DesktopNotice notice();

// The session has no tray (StatusItem::noTrayFound): says so in one log line, and once on the
// desktop through `notifications` (may be nullptr) unless an earlier start did.
void announce(DesktopNotifications* notifications);

} // namespace tembrel::MissingTrayNotice
