#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace tembrel {

struct YearTerm {
    QString name;
    double julianDay = 0; // Beijing-time scale
};

// The 24 solar terms that begin in Gregorian year Y, from 小寒 to 冬至.
QList<YearTerm> termsOfYear(int year);

// The instant in UT+8, cut to the whole second so that it never reads as the next day.
QDateTime termInstant(double julianDay);

} // namespace tembrel
