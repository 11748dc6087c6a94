#pragma once

#include <QString>
#include <QStringList>

namespace tembrel::XdgMimeDefaults {

// The desktop file IDs named as the default applications for a MIME type, most preferred
// first: the [Default Applications] of every mimeapps.list (the desktop's own variants before
// the plain one) in $XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME/applications and
// $XDG_DATA_DIRS/applications, then the legacy defaults.list files. Whether an ID is installed
// is for the caller to find out.
QStringList defaultApplications(const QString& mimeType);

} // namespace tembrel::XdgMimeDefaults
