#include "model/CalendarDataService.h"

#include <QDateTime>
#include <QTest>

using namespace tembrel;

namespace {

Date chinaInstant(const char* isoWithOffset) {
    return Date::fromMsecsSinceEpoch(
        QDateTime::fromString(QString::fromLatin1(isoWithOffset), Qt::ISODate).toMSecsSinceEpoch());
}

// A 春节 run with a make-up work day before it, and two different holidays back to back.
std::vector<HolidayDay> fixtureBatch() {
    return {
        {"春节", "2030-02-02", false},  {"春节", "2030-02-03", true},   {"春节", "2030-02-04", true},
        {"春节", "2030-02-05", true},   {"中秋节", "2030-09-30", true}, {"国庆节", "2030-10-01", true},
        {"国庆节", "2030-10-02", true},
    };
}

} // namespace

class TestCalendarDataService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sharedIsOneInstance() { QCOMPARE(&CalendarDataService::shared(), &CalendarDataService::shared()); }

    void lunarTextIsKeyedByTheChinaDay() {
        const auto service = CalendarDataService::create();
        // The same New York afternoon is 腊月廿九 before China's midnight and 正月初一 after it.
        const Date lateOnNewYearsEve = chinaInstant("2025-01-28T23:30:00+08:00");
        const Date earlyOnNewYear = chinaInstant("2025-01-29T00:30:00+08:00");
        QCOMPARE(service->lunarText(lateOnNewYearsEve), QStringLiteral("廿九"));
        QCOMPARE(service->lunarText(earlyOnNewYear), QStringLiteral("正月"));
        QCOMPARE(service->lunarText(chinaInstant("2025-01-28T00:00:00+08:00")), QStringLiteral("廿九"));
        QCOMPARE(service->lunarText(Date::from(2025, 1, 30)), QStringLiteral("初二"));
    }

    void solarTermNamesPairWithTheYearList() {
        const QStringList& names = CalendarDataService::jieQiInUse();
        QCOMPARE(names.size(), 31);
        QStringList shown;
        for (const QString& name : names)
            shown << CalendarDataService::solarTermDisplayName(name);
        QCOMPARE(shown.mid(0, 8),
                 (QStringList{"大雪", "冬至", "小寒", "大寒", "立春", "雨水", "惊蛰", "春分"}));
        QCOMPARE(shown.mid(24), (QStringList{"大雪", "冬至", "小寒", "大寒", "立春", "雨水", "惊蛰"}));
        QCOMPARE(shown.mid(1, 24), names.mid(1, 24)); // the year's own terms are shown as named
        QCOMPARE(CalendarDataService::solarTermDisplayName("清明"), QStringLiteral("清明"));
    }

    void holidayEntriesByDayKey() {
        const auto service = CalendarDataService::create();
        service->applyHolidayBatch(fixtureBatch());
        QCOMPARE(service->holidayEntry(Date::from(2030, 2, 2)), (HolidayEntry{"春节", false}));
        // Late on 2030-02-03 in China is still 2030-02-02 in New York: China's day decides.
        QCOMPARE(service->holidayEntry(chinaInstant("2030-02-03T07:00:00+08:00")),
                 (HolidayEntry{"春节", true}));
        QCOMPARE(service->holidayEntry(Date::from(2030, 2, 6)), std::nullopt);
        const auto table = service->holidayTableSnapshot();
        QCOMPARE(table.size(), 7);
        QCOMPARE(CalendarDataService::holidayEntry(table, Date::from(2030, 10, 2)),
                 (HolidayEntry{"国庆节", true}));
    }

    void holidayNameOnlyOnTheFirstDayOfARun_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("shown"); // null: nothing shown
        QTest::newRow("make-up work day") << QDate(2030, 2, 2) << QString();
        QTest::newRow("first day off after the work day") << QDate(2030, 2, 3) << QStringLiteral("春节");
        QTest::newRow("second day of the run") << QDate(2030, 2, 4) << QString();
        QTest::newRow("last day of the run") << QDate(2030, 2, 5) << QString();
        QTest::newRow("no record") << QDate(2030, 2, 6) << QString();
        QTest::newRow("holiday before another") << QDate(2030, 9, 30) << QStringLiteral("中秋节");
        QTest::newRow("different holiday the next day") << QDate(2030, 10, 1) << QStringLiteral("国庆节");
        QTest::newRow("its second day") << QDate(2030, 10, 2) << QString();
    }
    void holidayNameOnlyOnTheFirstDayOfARun() {
        QFETCH(QDate, day);
        QFETCH(QString, shown);
        const auto service = CalendarDataService::create();
        service->applyHolidayBatch(fixtureBatch());
        const std::optional<QString> expected = shown.isNull() ? std::nullopt : std::optional(shown);
        QCOMPARE(service->holidayNameForDisplay(Date::dayStart(day)), expected);
        QCOMPARE(
            CalendarDataService::holidayNameForDisplay(service->holidayTableSnapshot(), Date::dayStart(day)),
            expected);
    }

    void batchesReplaceByDateAndKeepOtherDays() {
        const auto service = CalendarDataService::create();
        service->applyHolidayBatch(fixtureBatch());
        const auto before = service->holidayTableSnapshot();
        service->applyHolidayBatch({{"劳动节", "2031-05-01", true},
                                    {"旧名", "2030-10-02", false},
                                    {"国庆节", "2030-10-02", true},
                                    {"中秋", "2030-09-30", true}});
        QCOMPARE(service->holidayEntry(Date::from(2031, 5, 1)), (HolidayEntry{"劳动节", true}));
        QCOMPARE(service->holidayEntry(Date::from(2030, 10, 2)),
                 (HolidayEntry{"国庆节", true})); // last one wins
        QCOMPARE(service->holidayEntry(Date::from(2030, 9, 30)), (HolidayEntry{"中秋", true}));
        QCOMPARE(service->holidayEntry(Date::from(2030, 2, 3)), (HolidayEntry{"春节", true}));
        QCOMPARE(service->holidayTableSnapshot().size(), 8);
        // A snapshot is a copy: later batches do not reach it.
        QCOMPARE(before.size(), 7);
        QCOMPARE(before.value("2030-09-30").name, QStringLiteral("中秋节"));
    }
};

QTEST_GUILESS_MAIN(TestCalendarDataService)
#include "TestCalendarDataService.moc"
