#include "platform/TimeEvents.h"

namespace tembrel {

// The workspace's wake notification needs Objective-C; until that exists the shell notices
// wake-ups and clock changes by comparing the wall clock with the monotonic clock.
std::unique_ptr<TimeEvents> TimeEvents::create(QObject*) {
    return nullptr;
}

} // namespace tembrel
