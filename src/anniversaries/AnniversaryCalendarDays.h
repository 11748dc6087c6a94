#pragma once

#include "anniversaries/AnniversaryOccurrences.h"
#include "model/AnniversaryDays.h"

#include <vector>

namespace tembrel {

// A list of anniversaries placed on the calendar once, 1901-2099, for the month grids' marks
// (a bit per day) and the hero card's lines. Immutable, so any thread may read it.
class AnniversaryCalendarDays final : public AnniversaryDays {
public:
    explicit AnniversaryCalendarDays(std::vector<Anniversary> anniversaries);

    bool hasAnniversary(QDate day) const override;
    // "妈妈生日 · 农历八月十五 · 60 岁", one per anniversary on that day, in list order.
    QStringList lines(QDate day) const override;

private:
    std::vector<Anniversary> m_anniversaries;
    std::vector<bool> m_marked; // by day from the first supported one
};

} // namespace tembrel
