/*
 * Exercises the values behind one cell of a month grid: how a cell is identified, how real days
 * and blanks are built, and which texts are derived from them. Each slot builds its own cells from
 * literals, so the slots share no state and need no order. A slot whose name ends in _data fills a
 * table, and QtTest then runs the slot of the same base name once per row. The last slot does the
 * same for the month block's title and id.
 */
#include "model/DayInfo.h"
#include "model/MonthBlock.h"

#include <QSet>
#include <QTest>

using namespace tembrel;

class TestDayInfo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void identities() {
        const Date day = Date::from(2025, 3, 5);
        QCOMPARE(DayID::day(day), DayID::day(Date::from(2025, 3, 5)));
        QVERIFY(DayID::day(day) != DayID::day(Date::from(2025, 3, 6)));
        QCOMPARE(DayID::placeholder(3), DayID::placeholder(3));
        QVERIFY(DayID::placeholder(3) != DayID::placeholder(4));
        // Same payload, different kind.
        QVERIFY(DayID::placeholder(0) != DayID::day(Date::fromMsecsSinceEpoch(0)));
        // Four entries collapse to three: the repeated day merges, while the blank and the day at
        // millisecond 0 stay apart. This needs equality to include the kind, and equal ids to hash
        // equally.
        const QSet<DayID> ids{DayID::day(day), DayID::day(day), DayID::placeholder(0),
                              DayID::day(Date::fromMsecsSinceEpoch(0))};
        QCOMPARE(ids.size(), 3);
    }

    // The id drops the time of day but the date field keeps it, so a cell built from noon still
    // matches one built from midnight.
    void realDayIsIdentifiedByItsDayStart() {
        const Date noon = Date::from(2025, 3, 5).addingSeconds(12 * 3600);
        const DayInfo cell = DayInfo::real(9, noon, 5, false, false, QStringLiteral("惊蛰"),
                                           QStringLiteral("惊蛰"), {}, false, false);
        QCOMPARE(cell.id, DayID::day(Date::from(2025, 3, 5)));
        QCOMPARE(cell.date, noon);
        QCOMPARE(cell.gridIndex, 9);
        QVERIFY(!cell.isPlaceholder);
    }

    // The cell text is cut at the first "、", so "国庆节、中秋节" shows as "国庆节". Quotation marks inside a
    // name are not a place to cut.
    void cellTextKeepsTheFirstOfSharedHolidays_data() {
        QTest::addColumn<QString>("lunarText");
        QTest::addColumn<QString>("holiday");
        QTest::addColumn<QString>("cellText");
        QTest::newRow("lunar day") << "十九" << QString() << "十九";
        QTest::newRow("one holiday") << "劳动节"
                                     << "劳动节"
                                     << "劳动节";
        QTest::newRow("two holidays") << "国庆节、中秋节"
                                      << "国庆节、中秋节"
                                      << "国庆节";
        QTest::newRow("the other order") << "中秋节、国庆节"
                                         << "中秋节、国庆节"
                                         << "中秋节";
        QTest::newRow("quoted name") << "“五一”国际劳动节"
                                     << "“五一”国际劳动节"
                                     << "“五一”国际劳动节";
    }
    void cellTextKeepsTheFirstOfSharedHolidays() {
        QFETCH(QString, lunarText);
        QFETCH(QString, holiday);
        QFETCH(QString, cellText);
        // An empty table entry stands for no holiday. It must become nullopt, because the
        // comparison with holidayName below tells an absent name from an empty one.
        const auto name = holiday.isEmpty() ? std::nullopt : std::optional<QString>(holiday);
        const DayInfo cell = DayInfo::real(0, Date::from(2025, 10, 1), 1, false, false, lunarText, {}, name,
                                           name.has_value(), false);
        QCOMPARE(cell.cellText(), cellText);
        // Only the cell text is shortened; the holiday name keeps its full joined form.
        QCOMPARE(cell.holidayName, name);
    }

    void placeholderCarriesNothing() {
        const DayInfo cell = DayInfo::placeholder(36);
        QCOMPARE(cell.id, DayID::placeholder(36));
        QCOMPARE(cell.gridIndex, 36);
        QVERIFY(cell.isPlaceholder);
        // Real days count from 1, so 0 cannot be mistaken for one.
        QCOMPARE(cell.solarDay, 0);
        QVERIFY(cell.lunarText.isEmpty() && !cell.solarTerm && !cell.holidayName && !cell.cornerMark());
        // A rebuilt month compares equal to the cached one, blanks included.
        QCOMPARE(DayInfo::placeholder(36), cell);
    }

    void cornerMark_data() {
        QTest::addColumn<bool>("isHoliday");
        QTest::addColumn<bool>("isWorkday");
        QTest::addColumn<QString>("mark");
        QTest::newRow("day off") << true << false << "休";
        QTest::newRow("make-up working day") << false << true << "班";
        QTest::newRow("ordinary day") << false << false << QString();
    }
    void cornerMark() {
        QFETCH(bool, isHoliday);
        QFETCH(bool, isWorkday);
        QFETCH(QString, mark);
        const DayInfo cell = DayInfo::real(0, Date::from(2025, 10, 1), 1, false, false,
                                           QStringLiteral("国庆节"), {}, {}, isHoliday, isWorkday);
        // An absent mark is turned into an empty text to fit the table's QString column.
        QCOMPARE(cell.cornerMark().value_or(QString()), mark);
    }

    void blockTitleAndIdentity() {
        // Month indexes count from January 1901 as 0, so March 2025 is (2025 - 1901) * 12 + 2 =
        // 1490.
        const MonthBlock block{1490, 2025, 3, {}};
        QCOMPARE(block.title(), QStringLiteral("2025-03"));
        QCOMPARE(block.id(), 1490);
    }
};

QTEST_GUILESS_MAIN(TestDayInfo)
#include "TestDayInfo.moc"
