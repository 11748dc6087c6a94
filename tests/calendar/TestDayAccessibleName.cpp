/*
 * Checks the spoken names that DayAccessibleName composes for days, months and weekday columns.
 * Day names are tested on real grid cells: buildWeeks lays out a month using holiday data loaded
 * once at the start, dayOf picks a cell, and the whole string is compared, so the order of its
 * parts matters as well. The clock stands on 20 March 2025, which decides the day that is called
 * today.
 */
#include "ManualClock.h"
#include "calendar/DayAccessibleName.h"
#include "model/MonthGrid.h"

#include <QTest>

using namespace tembrel;

namespace {

// Returns a copy, because callers pass a temporary grid that is gone after the call. Blank cells
// are passed over, and a day the month lacks aborts the run.
DayInfo dayOf(const Weeks& weeks, int dayOfMonth) {
    for (const auto& week : weeks)
        for (const DayInfo& d : week)
            if (!d.isPlaceholder && d.solarDay == dayOfMonth)
                return d;
    qFatal("no day %d", dayOfMonth);
}

} // namespace

class TestDayAccessibleName : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{Date::from(2025, 3, 20).addingSeconds(8 * 3600)};
    std::shared_ptr<CalendarDataService> m_service = CalendarDataService::create();

private Q_SLOTS:
    // Qt Test runs this once before the other tests, so each grid built later sees the same
    // holidays.
    void initTestCase() {
        // 2025's National Day run, with its make-up working day on the Sunday before.
        std::vector<HolidayDay> days{{QStringLiteral("国庆节、中秋节"), QStringLiteral("2025-09-28"), false}};
        // The literal 0 in the pattern is enough because d stays below 10.
        for (int d = 1; d <= 8; ++d)
            days.push_back({QStringLiteral("国庆节、中秋节"), QStringLiteral("2025-10-0%1").arg(d), true});
        m_service->applyHolidayBatch(days);
    }

    void daysAreNamedInFull_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("dayOfMonth");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<RangeRole>("role");
        QTest::addColumn<QString>("name");

        QTest::newRow("today on a solar term, selected")
            << 3 << 20 << true << RangeRole::none << "2025年3月20日 星期四 农历二月廿一 春分 今天 已选中";
        // The holiday's name is spoken on the first day of the run; the next row shows a later day
        // with only the day-off mark.
        QTest::newRow("first day of a holiday run")
            << 10 << 1 << false << RangeRole::none << "2025年10月1日 星期三 农历八月初十 国庆节、中秋节 休";
        QTest::newRow("later day off, in a range")
            << 10 << 2 << false << RangeRole::middle << "2025年10月2日 星期四 农历八月十一 休 选择范围内";
        // A make-up working day has a holiday name in the data too, but only its work mark is
        // spoken.
        QTest::newRow("make-up working day on a Sunday")
            << 9 << 28 << false << RangeRole::none << "2025年9月28日 星期日 农历八月初七 班";
        // The selected state comes before the range role, and both are spoken when both apply.
        QTest::newRow("first day of a lunar month, selected end of a range")
            << 3 << 29 << true << RangeRole::end << "2025年3月29日 星期六 农历三月初一 已选中 选择范围结束";
        QTest::newRow("plain day, start of a range")
            << 3 << 21 << false << RangeRole::start << "2025年3月21日 星期五 农历二月廿二 选择范围开始";
    }

    void daysAreNamedInFull() {
        QFETCH(int, month);
        QFETCH(int, dayOfMonth);
        QFETCH(bool, selected);
        QFETCH(RangeRole, role);
        QFETCH(QString, name);
        const DayInfo d = dayOf(buildWeeks(2025, month, *m_service), dayOfMonth);
        QCOMPARE(DayAccessibleName::day(d, selected, role), name);
    }

    // Marks the cell draws as dots: the anniversary's, and the events' counted in all (five
    // events of two calendars are five, though the eye sees two dots).
    void marksAreNamed_data() {
        QTest::addColumn<bool>("anniversary");
        QTest::addColumn<QList<uint>>("eventColors");
        QTest::addColumn<QString>("name");
        QTest::newRow("anniversary") << true << QList<uint>{}
                                     << "2025年9月28日 星期日 农历八月初七 班 纪念日";
        QTest::newRow("one event") << false << QList<uint>{0x2563EB}
                                   << "2025年9月28日 星期日 农历八月初七 班 1 个日程";
        // Five entries in two colours are spoken as 5: events are counted, not distinct colours.
        QTest::newRow("events of one calendar and another, anniversary")
            << true << QList<uint>{0x2563EB, 0x2563EB, 0x16A34A, 0x2563EB, 0x16A34A}
            << "2025年9月28日 星期日 农历八月初七 班 纪念日 5 个日程";
    }

    void marksAreNamed() {
        QFETCH(bool, anniversary);
        QFETCH(QList<uint>, eventColors);
        QFETCH(QString, name);
        // 28 September is the make-up day loaded at the start, hence the work mark in all three
        // expected names. The marks are set on this copy alone.
        DayInfo d = dayOf(buildWeeks(2025, 9, *m_service), 28);
        d.hasAnniversary = anniversary;
        for (uint color : eventColors)
            d.eventDots.add(color);
        QCOMPARE(DayAccessibleName::day(d, false, RangeRole::none), name);
    }

    void blanksMonthsAndColumns() {
        // A blank cell has no name, even when it is passed as selected and as the start of a
        // range.
        QCOMPARE(DayAccessibleName::day(DayInfo::placeholder(3), true, RangeRole::start), QString());
        QCOMPARE(DayAccessibleName::month(1901, 1), QStringLiteral("1901年1月"));
        // Columns run from 0 for Monday to 6 for Sunday; 7 is out of range and gives an empty
        // string.
        QCOMPARE(DayAccessibleName::column(0), QStringLiteral("星期一"));
        QCOMPARE(DayAccessibleName::column(6), QStringLiteral("星期日"));
        QCOMPARE(DayAccessibleName::column(7), QString());
    }
};

QTEST_GUILESS_MAIN(TestDayAccessibleName)
#include "TestDayAccessibleName.moc"
