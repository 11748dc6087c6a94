/*
 * Builds the records and readings that tests start from or compare against. The lunar builder
 * fills in the common fields, the solar one reuses it and swaps the calendar, and the birthday one
 * takes either result and marks it, so the calls nest.
 */
#pragma once

#include "anniversaries/Anniversary.h"
#include "model/Date.h"

#include <QFile>
#include <QMetaType>
#include <sys/stat.h>

namespace tembrel::test {

inline Anniversary lunarAnniversary(const QString& name, int month, int day, bool leap = false,
                                    std::optional<int> startYear = std::nullopt) {
    Anniversary anniversary;
    // The id derives from the name, so two fixtures with the same name also share an id.
    anniversary.id = QStringLiteral("id-") + name;
    anniversary.name = name;
    anniversary.date = {AnniversaryCalendar::lunar, month, day, leap};
    anniversary.startYear = startYear;
    return anniversary;
}

inline Anniversary solarAnniversary(const QString& name, int month, int day,
                                    std::optional<int> startYear = std::nullopt) {
    Anniversary anniversary = lunarAnniversary(name, month, day, false, startYear);
    anniversary.date.calendar = AnniversaryCalendar::solar;
    return anniversary;
}

inline Anniversary birthday(Anniversary anniversary, AgeReckoning reckoning = AgeReckoning::completed) {
    anniversary.kind = AnniversaryKind::birthday;
    anniversary.ageReckoning = reckoning;
    return anniversary;
}

// A wall-clock reading in China (no daylight saving after 1991).
inline Date chinaTime(QDate day, int hour, int minute = 0) {
    // 14:30 adds 14 * 3600 + 30 * 60 = 52200 seconds to the start of the day.
    return Date::dayStart(day).addingSeconds(hour * 3600 + minute * 60);
}

// The permission bits of a file or folder, -1 when there is none.
inline int modeOf(const QString& path) {
    struct stat info {};
    // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace tembrel::test

Q_DECLARE_METATYPE(tembrel::Anniversary)
