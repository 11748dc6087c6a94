#pragma once

#include <QString>

namespace tembrel {

// The running build's version texts and where its release feed lives; all fixed at build time.
namespace AppVersion {

QString shortVersion(); // the version shown and compared, e.g. "1.1"
QString build();        // the build number text, e.g. "1"
QString feedURL();      // the release feed (the build option TEMBREL_UPDATE_FEED_URL)

} // namespace AppVersion

} // namespace tembrel
