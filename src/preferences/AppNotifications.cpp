/*
 * Provides the single notifications object, built at its first use.
 */
#include "preferences/AppNotifications.h"

namespace tembrel {

AppNotifications& AppNotifications::shared() {
    static AppNotifications notifications;
    return notifications;
}

} // namespace tembrel
