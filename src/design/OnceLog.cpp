/*
 * The mutex is held across both the check and the log call, so of several racing threads just one
 * writes.
 */
#include "design/OnceLog.h"

#include "model/SystemLog.h"

namespace tembrel {

void OnceLog::write(const QString& message) {
    std::lock_guard lock(m_lock);
    if (m_fired)
        return;
    m_fired = true;
    systemLog(message);
}

OnceLog& missingFontLog() {
    static OnceLog log;
    return log;
}

} // namespace tembrel
