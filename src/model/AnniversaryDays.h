#pragma once

#include <QDate>
#include <QStringList>

namespace tembrel {

// The user's anniversaries as the calendar shows them: which days have one, and a line for each
// one on a day ("妈妈生日 · 农历八月十五 · 60 岁"). The application installs one (made in
// src/anniversaries) into the calendar data; an installed one never changes, so month grids read
// it from any thread.
class AnniversaryDays {
public:
    virtual ~AnniversaryDays() = default;
    virtual bool hasAnniversary(QDate day) const = 0;
    virtual QStringList lines(QDate day) const = 0;
};

} // namespace tembrel
