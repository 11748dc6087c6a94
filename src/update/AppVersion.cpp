/*
 * Supplies the version and feed address from build macros, and a constant build number.
 */
#include "update/AppVersion.h"

namespace tembrel::AppVersion {

QString shortVersion() {
    return QStringLiteral(TEMBREL_APP_VERSION);
}

QString build() {
    return QStringLiteral("1");
}

QString feedURL() {
    return QStringLiteral(TEMBREL_UPDATE_FEED_URL);
}

} // namespace tembrel::AppVersion
