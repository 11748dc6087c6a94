/*
 * Builds the Chinese phrases spoken for a day, a month and a weekday column. A day's phrase is
 * gathered as a list and joined with spaces at the end, so the order of the appends is the spoken
 * order and facts that don't apply leave no gap.
 */
#include "calendar/DayAccessibleName.h"

#include <QStringList>
#include <array>

namespace tembrel::DayAccessibleName {

namespace {

// Monday first, as the grid's columns.
constexpr std::array<char16_t, 7> weekdayDigits{u'一', u'二', u'三', u'四', u'五', u'六', u'日'};

QString rangeText(RangeRole role) {
    switch (role) {
    case RangeRole::start:
        return QStringLiteral("选择范围开始");
    case RangeRole::middle:
        return QStringLiteral("选择范围内");
    case RangeRole::end:
        return QStringLiteral("选择范围结束");
    case RangeRole::none:
        break;
    }
    return QString();
}

} // namespace

QString day(const DayInfo& day, bool isSelected, RangeRole rangeRole) {
    if (day.isPlaceholder)
        return QString();
    const QDate civil = day.date.chinaDate();
    // QDate counts Monday as 1 and Sunday as 7, columns start at 0: Thursday is 4, so column 3,
    // 星期四.
    QStringList words{QStringLiteral("%1年%2月%3日").arg(civil.year()).arg(civil.month()).arg(civil.day()),
                      column(civil.dayOfWeek() - 1)};
    // An empty month text leaves out the lunar day too.
    const QString lunarMonth = day.date.lunarMonthText();
    if (!lunarMonth.isEmpty())
        words << QStringLiteral("农历") + lunarMonth + day.date.lunarDayText();
    if (day.holidayName)
        words << *day.holidayName;
    if (day.solarTerm)
        words << *day.solarTerm;
    if (const std::optional<QString> mark = day.cornerMark())
        words << *mark;
    if (day.hasAnniversary)
        words << QStringLiteral("纪念日");
    if (day.eventDots.eventCount > 0)
        words << QStringLiteral("%1 个日程").arg(day.eventDots.eventCount);
    if (day.isToday)
        words << QStringLiteral("今天");
    if (isSelected)
        words << QStringLiteral("已选中");
    if (const QString range = rangeText(rangeRole); !range.isEmpty())
        words << range;
    return words.join(u' ');
}

QString month(int year, int month) {
    return QStringLiteral("%1年%2月").arg(year).arg(month);
}

QString column(int column) {
    // An invalid QDate has weekday 0 and arrives here as -1; it gets an empty text instead of an
    // index outside the array.
    if (column < 0 || column >= int(weekdayDigits.size()))
        return QString();
    return QStringLiteral("星期") + QChar(weekdayDigits[std::size_t(column)]);
}

} // namespace tembrel::DayAccessibleName
