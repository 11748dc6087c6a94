#pragma once

#include "model/Date.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <map>
#include <optional>

namespace tembrel {

// The failed holiday downloads, per year, as kept in the cache folder: this process and later
// ones (the command line) wait before asking the network for the year again, 1 min after the
// first failure of a streak, doubling with each further one up to 6 h. A success ends the
// year's streak; the network coming back ends them all.
class HolidayRetry {
public:
    struct Streak {
        int failures{};
        Date last;      // when the latest attempt failed
        QString reason; // its one-line reason

        friend bool operator==(const Streak&, const Streak&) = default;
    };

    static constexpr std::chrono::seconds firstDelay{60};
    static constexpr std::chrono::seconds longestDelay{6 * 3600};
    static std::chrono::seconds delayAfter(int failures);

    // The kept streaks; none when the file is missing, and none with one log line when it
    // does not read.
    static HolidayRetry load();
    // Writes the streaks (an empty list too) in place of the file.
    bool save() const;

    std::optional<Streak> streak(int year) const;
    // When the year may be asked again; nothing while it has no streak.
    std::optional<Date> retryTime(int year) const;
    bool isWaiting(int year, Date now) const;
    bool isEmpty() const { return m_streaks.empty(); }

    // Says whether the failure begins a streak.
    bool recordFailure(int year, Date when, const QString& reason);
    // Says whether the year had a streak.
    bool recordSuccess(int year);
    void clear() { m_streaks.clear(); }

    QByteArray encode() const;
    // Nothing when the bytes are not what encode() writes.
    static std::optional<HolidayRetry> decode(const QByteArray& bytes);

    friend bool operator==(const HolidayRetry&, const HolidayRetry&) = default;

private:
    std::map<int, Streak> m_streaks;
};

} // namespace tembrel
