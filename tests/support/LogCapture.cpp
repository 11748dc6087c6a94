/*
 * Registers a callback as the log sink and appends every line it receives to a list, which one
 * mutex guards for writers and readers.
 */
#include "LogCapture.h"

#include "model/SystemLog.h"

namespace tembrel::test {

LogCapture::LogCapture() {
    setLogSinkForTesting([this](const QString& line) {
        std::lock_guard lock(m_mutex);
        m_lines.append(line);
    });
}

LogCapture::~LogCapture() {
    // The callback holds a raw this, so it is replaced before the members go.
    setLogSinkForTesting({});
}

QStringList LogCapture::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool LogCapture::contains(const QString& line) const {
    // count() takes the lock; taking the non-recursive mutex here too would deadlock.
    return count(line) > 0;
}

int LogCapture::count(const QString& line) const {
    std::lock_guard lock(m_mutex);
    return int(m_lines.count(line));
}

void LogCapture::clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

} // namespace tembrel::test
