/*
 * Tests how a month becomes weeks of cells, from the bare shape to the layers put on it by the
 * calendar service: solar terms, holidays, anniversaries, event dots and today's mark. Each slot
 * gets a service of its own, feeds it what it needs and then calls buildWeeks, which reads the
 * service at that moment. The slots for anniversaries and dots build the same month before and
 * after, and compare the cells to see that nothing else moved. The last slot builds blocks from
 * month indexes.
 */
#include "ManualClock.h"
#include "model/AnniversaryDays.h"
#include "model/EventDays.h"
#include "model/MonthGrid.h"
#include "model/MonthLayoutIndex.h"

#include <QTest>

using namespace tembrel;

namespace {

// Lays the weeks end to end, so a cell's place in the result should equal its gridIndex.
std::vector<DayInfo> cells(const Weeks& weeks) {
    std::vector<DayInfo> all;
    for (const auto& week : weeks)
        all.insert(all.end(), week.begin(), week.end());
    return all;
}

// Returns a reference into the given vector, so that vector must outlive it. Passing a temporary
// works only while the result is used within the same expression.
const DayInfo& cellOf(const std::vector<DayInfo>& all, const QString& iso) {
    const auto found = std::find_if(all.begin(), all.end(), [&](const DayInfo& c) {
        // Blanks are skipped first, as they stand for no day and their date means nothing.
        return !c.isPlaceholder && c.date.isoDayText() == iso;
    });
    if (found == all.end())
        qFatal("no cell for %s", qPrintable(iso));
    return *found;
}

// 2025's National Day run: eight days off under one joined name, with make-up working days on
// the Sunday before and the Saturday after.
std::vector<HolidayDay> nationalDay2025() {
    // The two working days come before the days off, so the batch is not in date order and the
    // service cannot count on sorted input.
    std::vector<HolidayDay> days{{QStringLiteral("国庆节、中秋节"), QStringLiteral("2025-09-28"), false},
                                 {QStringLiteral("国庆节、中秋节"), QStringLiteral("2025-10-11"), false}};
    // The "0%1" pattern gives two-digit days only up to 9, which is enough for a run ending on the
    // 8th.
    for (int d = 1; d <= 8; ++d)
        days.push_back({QStringLiteral("国庆节、中秋节"), QStringLiteral("2025-10-0%1").arg(d), true});
    return days;
}

} // namespace

class TestMonthGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new service before every slot and data row keeps holidays, anniversaries and events set by
    // one slot out of the next.
    void init() { m_service = CalendarDataService::create(); }

    void shape_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("lead");
        QTest::addColumn<int>("days");
        // Weeks start on Monday, so a month opening on Saturday has five blanks before it. 5 + 31
        // = 36 cells need six rows, while February 2021 fills exactly four.
        QTest::newRow("2025-03 starts on Saturday") << 2025 << 3 << 5 << 31;
        QTest::newRow("2021-02 starts on Monday, no blanks") << 2021 << 2 << 0 << 28;
        QTest::newRow("2025-06 starts on Sunday") << 2025 << 6 << 6 << 30;
        QTest::newRow("first month") << 1901 << 1 << 1 << 31;
        QTest::newRow("last month") << 2099 << 12 << 1 << 31;
    }
    void shape() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, lead);
        QFETCH(int, days);
        const Weeks weeks = buildWeeks(year, month, *m_service);
        // The layout index counts rows by itself, so both must agree or a month would take more or
        // less height than its weeks need.
        QCOMPARE(int(weeks.size()), MonthLayoutIndex::rowCount(year, month));
        const std::vector<DayInfo> all = cells(weeks);
        QVERIFY(std::all_of(weeks.begin(), weeks.end(), [](const auto& week) { return week.size() == 7; }));
        for (int j = 0; j < int(all.size()); ++j) {
            const DayInfo& cell = all[std::size_t(j)];
            QCOMPARE(cell.gridIndex, j);
            // Turns a cell's place into a day number. With five leading blanks, place 5 is day 1
            // and place 35 is day 31; places 4 and 36 give 0 and 32 and must be blanks.
            const int day = j - lead + 1;
            if (day < 1 || day > days) {
                QCOMPARE(cell, DayInfo::placeholder(j));
                continue;
            }
            QVERIFY(!cell.isPlaceholder);
            QCOMPARE(cell.solarDay, day);
            QCOMPARE(cell.date, Date::from(year, month, day));
            QCOMPARE(cell.id, DayID::day(cell.date));
            // Places 5 and 6 of each row are Saturday and Sunday.
            QCOMPARE(cell.isWeekend, j % 7 >= 5);
            QVERIFY(!cell.lunarText.isEmpty());
        }
    }

    void solarTermsNameTheirDays() {
        const std::vector<DayInfo> all = cells(buildWeeks(2025, 3, *m_service));
        for (const DayInfo& cell : all) {
            if (cell.isPlaceholder)
                continue;
            const QString iso = cell.date.isoDayText();
            // March 2025 has two solar terms; all its other days must have none.
            const std::optional<QString> term = iso == "2025-03-05"   ? QStringLiteral("惊蛰")
                                                : iso == "2025-03-20" ? QStringLiteral("春分")
                                                                      : std::optional<QString>();
            QCOMPARE(cell.solarTerm, term);
            // A term replaces the lunar text in the cell, and without one the day's usual lunar
            // display text stays.
            QCOMPARE(cell.lunarText, term.value_or(cell.date.lunarDisplayText()));
            // Without holiday data no day carries a mark.
            QVERIFY(!cell.isHoliday && !cell.isWorkday && !cell.cornerMark() && !cell.holidayName);
        }
        // The lunar month's name on its first day.
        QCOMPARE(cellOf(cells(buildWeeks(2027, 2, *m_service)), "2027-02-06").lunarText,
                 QStringLiteral("正月"));
    }

    void holidayRunIsNamedOnItsFirstDayOnly() {
        m_service->applyHolidayBatch(nationalDay2025());
        const std::vector<DayInfo> october = cells(buildWeeks(2025, 10, *m_service));
        const DayInfo& first = cellOf(october, "2025-10-01");
        QCOMPARE(first.holidayName, QStringLiteral("国庆节、中秋节"));
        // The grid stores the whole joined name here; shortening it to the first holiday is left
        // to cellText.
        QCOMPARE(first.lunarText, QStringLiteral("国庆节、中秋节"));
        QCOMPARE(first.cornerMark(), QStringLiteral("休"));
        // The days after the first keep the mark but not the name, so their text goes back to the
        // lunar day or solar term.
        for (int d = 2; d <= 8; ++d) {
            const DayInfo& cell = cellOf(october, QStringLiteral("2025-10-0%1").arg(d));
            QVERIFY(!cell.holidayName);
            QCOMPARE(cell.cornerMark(), QStringLiteral("休"));
            QVERIFY(cell.isHoliday && !cell.isWorkday);
        }
        QCOMPARE(cellOf(october, "2025-10-02").lunarText, Date::from(2025, 10, 2).lunarDisplayText());
        // A solar term inside the run takes the text, the mark stays.
        QCOMPARE(cellOf(october, "2025-10-08").lunarText, QStringLiteral("寒露"));
        // The batch gives this day the holiday's name too, but the grid leaves it off a working
        // day.
        const DayInfo& workday = cellOf(october, "2025-10-11");
        QVERIFY(workday.isWorkday && !workday.isHoliday && !workday.holidayName);
        QCOMPARE(workday.cornerMark(), QStringLiteral("班"));
        QCOMPARE(workday.lunarText, Date::from(2025, 10, 11).lunarDisplayText());
        // The 9th lies between the run and the make-up day and is not in the batch, so it stays
        // unmarked.
        QVERIFY(!cellOf(october, "2025-10-09").cornerMark());
        // One batch serves several months: the other make-up day falls in September's grid.
        QCOMPARE(cellOf(cells(buildWeeks(2025, 9, *m_service)), "2025-09-28").cornerMark(),
                 QStringLiteral("班"));
    }

    // An anniversary marks its day and leaves the day's text and badge as they were.
    void anniversariesMarkTheirDaysOnly() {
        struct OnDays final : AnniversaryDays {
            bool hasAnniversary(QDate day) const override {
                return day == QDate(2025, 10, 1) || day == QDate(2025, 10, 6);
            }
            QStringList lines(QDate) const override { return {}; }
        };
        m_service->applyHolidayBatch(nationalDay2025());
        const std::vector<DayInfo> before = cells(buildWeeks(2025, 10, *m_service));
        m_service->setAnniversaries(std::make_shared<OnDays>());
        const std::vector<DayInfo> after = cells(buildWeeks(2025, 10, *m_service));
        QCOMPARE(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            const bool marked = !after[i].isPlaceholder && (after[i].date.isoDayText() == "2025-10-01" ||
                                                            after[i].date.isoDayText() == "2025-10-06");
            QCOMPARE(after[i].hasAnniversary, marked);
            DayInfo unmarked = after[i];
            // With the flag cleared, comparing the whole cell shows that no other field changed,
            // including fields added to DayInfo later if its equality covers them.
            unmarked.hasAnniversary = false;
            QCOMPARE(unmarked, before[i]);
        }
    }

    // The month's dots land on their own days (the grid asks for the month's days only, in one
    // call) and leave the rest of each cell as it was.
    void eventDotsLandOnTheirDays() {
        struct Dotted final : EventDays {
            // Records the requested ranges. It is mutable because dots is const in the interface.
            mutable std::vector<std::pair<QDate, QDate>> asked;
            std::vector<EventDots> dots(QDate first, QDate last) const override {
                asked.emplace_back(first, last);
                // One entry per day with both ends included: 1 to 31 March is 30 days apart, so 31
                // entries.
                std::vector<EventDots> out(std::size_t(first.daysTo(last) + 1));
                for (std::size_t i = 0; i < out.size(); ++i)
                    out[i].add(std::uint32_t(first.addDays(qint64(i)).day())); // the day as a colour
                return out;
            }
            std::vector<AgendaItem> agenda(QDate, QDate) const override { return {}; }
        };
        const std::vector<DayInfo> before = cells(buildWeeks(2026, 3, *m_service));
        const auto events = std::make_shared<Dotted>();
        m_service->setEvents(events);
        const std::vector<DayInfo> after = cells(buildWeeks(2026, 3, *m_service));
        // Detaches the source before the checks. The local pointer keeps it alive, so its record
        // can still be read.
        m_service->setEvents(nullptr);
        QCOMPARE(events->asked.size(), 1u);
        QCOMPARE(events->asked[0], std::make_pair(QDate(2026, 3, 1), QDate(2026, 3, 31)));
        QCOMPARE(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            const EventDots dots = after[i].eventDots;
            // Blanks get no dots. March 2026 starts on a Sunday, so six blanks come first and an
            // offset that ignored them would put the dots on the wrong cells.
            QCOMPARE(dots.count, after[i].isPlaceholder ? 0 : 1);
            if (!after[i].isPlaceholder)
                QCOMPARE(int(dots.colors[0]), after[i].solarDay);
            DayInfo plain = after[i];
            plain.eventDots = {};
            QCOMPARE(plain, before[i]);
        }
    }

    void todayIsMarkedOnceInItsMonth() {
        // Set to 23:59 on 12 March, the last minute of the day, so rounding or a shift in time
        // zone would move the mark to another cell. The clock is not passed to buildWeeks and
        // works by being alive, so it must stay in scope until both months are built.
        test::ManualClock clock(Date::from(2025, 3, 12).addingSeconds(23 * 3600 + 59 * 60));
        const std::vector<DayInfo> march = cells(buildWeeks(2025, 3, *m_service));
        QCOMPARE(std::count_if(march.begin(), march.end(), [](const DayInfo& c) { return c.isToday; }), 1);
        QVERIFY(cellOf(march, "2025-03-12").isToday);
        // April has a 12th too, so the mark must depend on the full date and not on the day
        // number.
        const std::vector<DayInfo> april = cells(buildWeeks(2025, 4, *m_service));
        QVERIFY(std::none_of(april.begin(), april.end(), [](const DayInfo& c) { return c.isToday; }));
    }

    void blocksOfMonthIndexes() {
        // 124 years of 12 months since January 1901 make 1488, and two more reach March 2025.
        const MonthBlock block = buildMonthBlock(1490, *m_service);
        QCOMPARE(block.index, 1490);
        QCOMPARE(block.year, 2025);
        QCOMPARE(block.month, 3);
        QCOMPARE(block.title(), QStringLiteral("2025-03"));
        // A rebuilt month equals the earlier build, so a cache can tell that nothing changed.
        QCOMPARE(buildMonthBlock(1490, *m_service), block);
        // An index below the range is clamped to the first month, and the block carries the
        // clamped index, not the one asked for.
        const MonthBlock clamped = buildMonthBlock(-7, *m_service);
        QCOMPARE(clamped.index, 0);
        QCOMPARE(clamped.title(), QStringLiteral("1901-01"));
    }

private:
    std::shared_ptr<CalendarDataService> m_service;
};

QTEST_GUILESS_MAIN(TestMonthGrid)
#include "TestMonthGrid.moc"
