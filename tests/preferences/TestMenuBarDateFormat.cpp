/*
 * Checks the text each menu bar date format produces, and that the day is taken in China whatever
 * zone the machine is in. Table rows carry the format as an int, which the tests turn back into
 * the enum value before formatting. Most checks pass a fixed instant straight to string(); the
 * last one goes through sampleText(), which gets its time from the manual clock. One test changes
 * the process-wide Qt and ICU default locales and has to put them back before it compares
 * anything.
 */
#include "ManualClock.h"
#include "preferences/MenuBarDateFormat.h"

#include <QLocale>
#include <QTest>
#include <unicode/locid.h>

using namespace tembrel;

namespace {

// 2026-09-08 15:30 in China (a Tuesday).
const Date eighthSeptember = Date::from(2026, 9, 8).addingSeconds(15.5 * 3600);

// Builds an instant from UTC wall time, independent of the machine's zone. China is eight hours
// ahead, so utc(2026, 12, 31, 16, 0) is midnight on 1 January 2027 there.
Date utc(int year, int month, int day, int hour, int minute) {
    return Date::fromMsecsSinceEpoch(
        QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC).toMSecsSinceEpoch());
}

} // namespace

// Runs in New York (TZ of the test runner), so a machine-zone reading would show other days.
class TestMenuBarDateFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows also serve as a check of the enum's numbering, since the int is used as the index
    // into allCases().
    void everyFormat_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("rawValue");
        QTest::addColumn<QString>("expected");
        QTest::newRow("monthDay") << int(MenuBarDateFormat::monthDay) << "monthDay"
                                  << "9月8日";
        QTest::newRow("yearMonthDay") << int(MenuBarDateFormat::yearMonthDay) << "yearMonthDay"
                                      << "2026年9月8日";
        QTest::newRow("dash") << int(MenuBarDateFormat::dash) << "dash"
                              << "2026-09-08";
        QTest::newRow("slash") << int(MenuBarDateFormat::slash) << "slash"
                               << "2026/09/08";
        // Day and month are both below 13, so a swapped order would still look like a date:
        // 08/09/2026 has to be day first. The numeric forms pad to two digits; the Chinese and
        // English ones do not.
        QTest::newRow("ddmmyyyy") << int(MenuBarDateFormat::ddmmyyyy) << "ddmmyyyy"
                                  << "08/09/2026";
        QTest::newRow("sep82026") << int(MenuBarDateFormat::sep82026) << "sep82026"
                                  << "Sep 8, 2026";
        QTest::newRow("eightSep2026") << int(MenuBarDateFormat::eightSep2026) << "eightSep2026"
                                      << "8 Sep 2026";
        QTest::newRow("sep8") << int(MenuBarDateFormat::sep8) << "sep8"
                              << "Sep 8";
    }
    void everyFormat() {
        QFETCH(int, format);
        QFETCH(QString, rawValue);
        QFETCH(QString, expected);
        const MenuBarDateFormat menuBarFormat = MenuBarDateFormat::Value(format);
        QCOMPARE(MenuBarDateFormat::string(eighthSeptember, menuBarFormat), expected);
        // Iteration order is the format grid's order; raw values are exact.
        QCOMPARE(MenuBarDateFormat::allCases().at(format), menuBarFormat);
        // Raw values are checked in both directions, so a renamed string fails even if it would
        // still round-trip.
        QCOMPARE(menuBarFormat.rawValue(), rawValue);
        QCOMPARE(MenuBarDateFormat::fromRawValue(rawValue), menuBarFormat);
        // Each raw value has lower-case letters, so the upper-case form differs from it and must
        // be refused, as must a trailing space.
        QVERIFY(!MenuBarDateFormat::fromRawValue(rawValue.toUpper()));
        QVERIFY(!MenuBarDateFormat::fromRawValue(rawValue + u' '));
    }

    void chinaDayWhateverTheMachinesZone_data() {
        QTest::addColumn<Date>("instant");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("expected");
        // 20:00 on 7 September in New York (UTC-4) is already 8 September in China.
        QTest::newRow("evening in New York")
            << utc(2026, 9, 8, 0, 0) << int(MenuBarDateFormat::monthDay) << "9月8日";
        // One millisecond before midnight must still give the 7th; rounding up to a whole second
        // would give the 8th.
        QTest::newRow("last instant before China midnight")
            << Date::from(2026, 9, 8).addingSeconds(-0.001) << int(MenuBarDateFormat::monthDay) << "9月7日";
        // China midnight is 16:00 UTC on the 7th, which is 12:00 on 7 September in New York.
        QTest::newRow("China midnight, noon in New York")
            << Date::from(2026, 9, 8) << int(MenuBarDateFormat::monthDay) << "9月8日";
        // In New York this is 11:00 on 31 December 2026, so day, month and year would all come out
        // differently in the machine's zone.
        QTest::newRow("new year in China, old year in New York")
            << utc(2026, 12, 31, 16, 0) << int(MenuBarDateFormat::yearMonthDay) << "2027年1月1日";
        // The same instant through an English format, as the China day has to hold for both
        // languages.
        QTest::newRow("English format across the year")
            << utc(2026, 12, 31, 16, 0) << int(MenuBarDateFormat::eightSep2026) << "1 Jan 2027";
        // China kept summer time (UTC+9) in 1988: 15:30 UTC is 00:30 on 1 July there.
        QTest::newRow("China summer time")
            << utc(1988, 6, 30, 15, 30) << int(MenuBarDateFormat::dash) << "1988-07-01";
    }
    void chinaDayWhateverTheMachinesZone() {
        QFETCH(Date, instant);
        QFETCH(int, format);
        QFETCH(QString, expected);
        QCOMPARE(MenuBarDateFormat::string(instant, MenuBarDateFormat::Value(format)), expected);
    }

    void englishFormatsIgnoreTheSystemLanguage() {
        // Qt and ICU each keep a default locale of their own, so both are saved and both restored.
        const QLocale previousQt;
        const icu::Locale previousIcu = icu::Locale::getDefault();
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("zh_CN"), status);
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        const QString english = MenuBarDateFormat::string(eighthSeptember, MenuBarDateFormat::sep82026);
        const QString chinese = MenuBarDateFormat::string(eighthSeptember, MenuBarDateFormat::monthDay);
        // A second language, set after the formats have already been used once. French abbreviates
        // the month as "sept.", so a leak of the default would show in the text.
        icu::Locale::setDefault(icu::Locale("fr_FR"), status);
        const QString underFrench =
            MenuBarDateFormat::string(eighthSeptember, MenuBarDateFormat::eightSep2026);
        // Restored before the first comparison, because a failing QCOMPARE returns from the
        // function at once and would leave the later tests under a foreign locale.
        icu::Locale::setDefault(previousIcu, status);
        QLocale::setDefault(previousQt);
        QCOMPARE(english, QStringLiteral("Sep 8, 2026"));
        QCOMPARE(chinese, QStringLiteral("9月8日"));
        QCOMPARE(underFrench, QStringLiteral("8 Sep 2026"));
    }

    void sampleTextReadsTheClock() {
        test::ManualClock clock(eighthSeptember);
        QCOMPARE(MenuBarDateFormat(MenuBarDateFormat::sep8).sampleText(), QStringLiteral("Sep 8"));
        // New York is then at 12:30 on 8 September, so this step checks both that the clock is
        // read again and that the China day is used.
        clock.advance(9 * 3600); // 00:30 on 9 September in China
        QCOMPARE(MenuBarDateFormat(MenuBarDateFormat::monthDay).sampleText(), QStringLiteral("9月9日"));
    }
};

QTEST_GUILESS_MAIN(TestMenuBarDateFormat)
#include "TestMenuBarDateFormat.moc"
