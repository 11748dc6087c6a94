/*
 * Answers by day whether any listed anniversary falls on it, and with what text. The constructor
 * places the whole list once and sets one flag per supported day; hasAnniversary reads that flag,
 * and lines works out a day's occurrences again only where the flag is set.
 */
#include "anniversaries/AnniversaryCalendarDays.h"

#include "anniversaries/AnniversaryTexts.h"

namespace tembrel {

AnniversaryCalendarDays::AnniversaryCalendarDays(std::vector<Anniversary> anniversaries)
    : m_anniversaries(std::move(anniversaries)),
      m_marked(
          std::size_t(AnniversaryOccurrences::firstDay().daysTo(AnniversaryOccurrences::lastDay()) + 1)) {
    const QDate first = AnniversaryOccurrences::firstDay();
    for (const ListedOccurrence& listed :
         AnniversaryOccurrences::between(m_anniversaries, first, AnniversaryOccurrences::lastDay()))
        m_marked[std::size_t(first.daysTo(listed.occurrence.date))] = true;
}

bool AnniversaryCalendarDays::hasAnniversary(QDate day) const {
    // The range is tested before the cast to size_t, since a day before the first supported one
    // has a negative offset.
    const qint64 offset = AnniversaryOccurrences::firstDay().daysTo(day);
    return day.isValid() && offset >= 0 && offset < qint64(m_marked.size()) && m_marked[std::size_t(offset)];
}

QStringList AnniversaryCalendarDays::lines(QDate day) const {
    QStringList found;
    if (!hasAnniversary(day))
        return found;
    for (const ListedOccurrence& listed : AnniversaryOccurrences::between(m_anniversaries, day, day))
        found.append(AnniversaryTexts::line(m_anniversaries[std::size_t(listed.index)], listed.occurrence));
    return found;
}

} // namespace tembrel
