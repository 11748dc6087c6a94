/*
 * Keeps a streak of failed downloads per year and works out from it when the year may be tried
 * again. load and save move the streaks between memory and one cache file through decode and
 * encode. Recording a failure or success changes memory only, so a caller must call save for later
 * processes to see it.
 */
#include "model/HolidayRetry.h"

#include "model/CalendarDateRange.h"
#include "model/DataCache.h"
#include "model/SystemLog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace tembrel {

namespace {

const QString fileName = QStringLiteral("holiday-retry.json");
// Far past the longest delay; a count never grows beyond it.
constexpr int maxFailures = 10'000;
// Milliseconds a double holds exactly, past any real date.
constexpr double maxMsecs = 9007199254740992.0;

} // namespace

std::chrono::seconds HolidayRetry::delayAfter(int failures) {
    if (failures <= 0)
        return std::chrono::seconds(0);
    // Doubling from the first delay reaches the longest after nine failures.
    const int doublings = std::min(failures - 1, 16);
    // Three failures give 60 s × 4 = 240 s, nine give 15,360 s, and ten would give 30,720 s but
    // are cut to 21,600 s. The cap of 16 on the doublings keeps the shift within an int, as the
    // count itself may reach 10,000.
    return std::min(firstDelay * (1 << doublings), longestDelay);
}

HolidayRetry HolidayRetry::load() {
    const auto bytes = DataCache::read(fileName);
    if (!bytes)
        return {};
    if (auto retry = decode(*bytes))
        return std::move(*retry);
    systemLog(QStringLiteral("[HolidayRetry] %1 does not read, starting afresh").arg(fileName));
    return {};
}

bool HolidayRetry::save() const {
    return DataCache::write(encode(), fileName);
}

std::optional<HolidayRetry::Streak> HolidayRetry::streak(int year) const {
    const auto found = m_streaks.find(year);
    if (found == m_streaks.end())
        return std::nullopt;
    return found->second;
}

std::optional<Date> HolidayRetry::retryTime(int year) const {
    const auto found = streak(year);
    if (!found)
        return std::nullopt;
    return found->last.addingSeconds(double(delayAfter(found->failures).count()));
}

bool HolidayRetry::isWaiting(int year, Date now) const {
    // The order of the tests matters: a retry time exists only with a streak, so the streak can be
    // dereferenced at the end. After a second failure at 12:00 the year waits until 12:02; at
    // 12:02 exactly it no longer waits.
    const auto time = retryTime(year);
    // A failure dated after now (the clock was set back) is no reason to wait.
    return time && now < *time && streak(year)->last <= now;
}

bool HolidayRetry::recordFailure(int year, Date when, const QString& reason) {
    // A year without a streak gets a zeroed one here, so its count becomes 1 and the function
    // returns true. The cap on the count matches the largest value decode accepts.
    Streak& streak = m_streaks[year];
    streak.failures = std::min(streak.failures + 1, maxFailures);
    streak.last = when;
    streak.reason = reason;
    return streak.failures == 1;
}

bool HolidayRetry::recordSuccess(int year) {
    return m_streaks.erase(year) > 0;
}

QByteArray HolidayRetry::encode() const {
    QJsonObject years;
    for (const auto& [year, streak] : m_streaks) {
        // JSON object keys are text, so the year is written as a string and decode parses it back.
        years.insert(QString::number(year),
                     QJsonObject{{QStringLiteral("failures"), streak.failures},
                                 {QStringLiteral("last"), streak.last.msecsSinceEpoch()},
                                 {QStringLiteral("reason"), streak.reason}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("years"), years}}).toJson(QJsonDocument::Compact);
}

std::optional<HolidayRetry> HolidayRetry::decode(const QByteArray& bytes) {
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // Bytes that do not parse give an empty document, so this one test catches bad syntax as well
    // as a missing key.
    const QJsonValue years = document.object().value(QLatin1String("years"));
    if (!years.isObject())
        return std::nullopt;
    HolidayRetry retry;
    const QJsonObject object = years.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool isNumber = false;
        const int year = it.key().toInt(&isNumber);
        const QJsonObject entry = it.value().toObject();
        const QJsonValue failures = entry.value(QLatin1String("failures"));
        const QJsonValue last = entry.value(QLatin1String("last"));
        const QJsonValue reason = entry.value(QLatin1String("reason"));
        const double msecs = last.toDouble();
        // One bad entry rejects the whole file, and load then starts without streaks. toInt(0)
        // turns a fraction such as 2.5 into 0, which fails the lower bound. The time is checked
        // against its limit before it is cast to qint64, where a value out of range would be
        // undefined.
        if (!isNumber || year < CalendarDateRange::minYear || year > CalendarDateRange::maxYear ||
            !failures.isDouble() || failures.toInt(0) < 1 || failures.toInt(0) > maxFailures ||
            !last.isDouble() || !(std::fabs(msecs) <= maxMsecs) || !reason.isString())
            return std::nullopt;
        retry.m_streaks[year] = {failures.toInt(), Date::fromMsecsSinceEpoch(qint64(last.toDouble())),
                                 reason.toString()};
    }
    return retry;
}

} // namespace tembrel
