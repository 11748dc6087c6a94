/*
 * Tests CalendarDataService through its lunar texts, solar terms and holidays, which are all
 * looked up by the day in China, whatever the local zone. A year's solar terms come from memory,
 * else from a cache file, else from computation, and the tests plant, damage and delete cache
 * files to tell which of these answered. Holiday documents come from the bundle, the cache or a
 * download, and one rule decides which may replace the one held. Tables handed out as snapshots
 * must not change afterwards. init() gives each test a fresh cache, and create() a service that
 * has loaded nothing yet.
 */
#include "LogCapture.h"
#include "TestData.h"
#include "model/CalendarDataService.h"
#include "model/DataCache.h"
#include "model/SolarTermFile.h"
#include "model/YearTermJulianDays.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

using namespace tembrel;

// Lets the enum be a column type for addColumn() and QFETCH. The macro specializes a Qt template,
// so it stands outside any namespace, with the type's full name, and before the first use.
Q_DECLARE_METATYPE(tembrel::HolidaySource)

namespace {

// The offset in the text fixes the instant, so a test can name a moment on China's clock:
// 2025-01-28T23:30+08:00 is 15:30 UTC on any machine.
Date chinaInstant(const char* isoWithOffset) {
    return Date::fromMsecsSinceEpoch(
        QDateTime::fromString(QString::fromLatin1(isoWithOffset), Qt::ISODate).toMSecsSinceEpoch());
}

// A 春节 run with a make-up work day before it, and two different holidays back to back.
std::vector<HolidayDay> fixtureBatch() {
    // Seven records on seven dates, a number the table sizes below count on. 2030-02-06 has no
    // record and serves as the day after the run.
    return {
        {"春节", "2030-02-02", false},  {"春节", "2030-02-03", true},   {"春节", "2030-02-04", true},
        {"春节", "2030-02-05", true},   {"中秋节", "2030-09-30", true}, {"国庆节", "2030-10-01", true},
        {"国庆节", "2030-10-02", true},
    };
}

using TermMap = std::map<Date, QString>;

// The keys are starts of days, as in the maps the service returns, so both can be compared whole.
TermMap terms(std::initializer_list<std::pair<QDate, const char*>> days) {
    TermMap map;
    for (const auto& [day, name] : days)
        map.emplace(Date::dayStart(day), QString::fromUtf8(name));
    return map;
}

// The Hong Kong Observatory's solar-term days, by month start.
std::map<QDate, TermMap> observatoryTermsByMonth() {
    QFile file(test::sharedDataPath("solar-term-days-1901-2100.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("missing solar-term table");
    std::map<QDate, TermMap> months;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split('\t');
        const QDate day = QDate::fromString(fields.value(0), Qt::ISODate);
        // Lines without exactly two fields or a valid date are passed over. Each entry is filed
        // under the first day of its month, the key by which the test looks it up.
        if (fields.size() == 2 && day.isValid())
            months[QDate(day.year(), day.month(), 1)].emplace(Date::dayStart(day), fields[1]);
    }
    return months;
}

// A year's document of `days` records, each a day off named after its date.
HolidayYear yearOf(int year, int days, HolidaySource source) {
    // The days run from 1 July, so up to 31 give valid dates. Zero makes a document without
    // records, as a placeholder has.
    HolidayPayload document{year, {}};
    for (int i = 0; i < days; ++i)
        document.days.push_back({"假", QDate(year, 7, 1 + i).toString(Qt::ISODate), true});
    return {document, source};
}

// Reads the cache file without going through the service, so a test sees what was written; nullopt
// stands for no file.
std::optional<QByteArray> cachedYear(int year) {
    return DataCache::read(DataCache::solarTermFileName(year));
}

} // namespace

class TestCalendarDataService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row, so no cache file written by one can answer for
    // another. It comes before the service is created in the test.
    void init() { test::useFreshCacheHome(QTest::currentTestFunction()); }

    void sharedIsOneInstance() { QCOMPARE(&CalendarDataService::shared(), &CalendarDataService::shared()); }

    void lunarTextIsKeyedByTheChinaDay() {
        const auto service = CalendarDataService::create();
        // The same New York afternoon is 腊月廿九 before China's midnight and 正月初一 after it.
        const Date lateOnNewYearsEve = chinaInstant("2025-01-28T23:30:00+08:00");
        const Date earlyOnNewYear = chinaInstant("2025-01-29T00:30:00+08:00");
        QCOMPARE(service->lunarText(lateOnNewYearsEve), QStringLiteral("廿九"));
        // On the first day of a lunar month the text is the month's name and not 初一.
        QCOMPARE(service->lunarText(earlyOnNewYear), QStringLiteral("正月"));
        QCOMPARE(service->lunarText(chinaInstant("2025-01-28T00:00:00+08:00")), QStringLiteral("廿九"));
        QCOMPARE(service->lunarText(Date::from(2025, 1, 30)), QStringLiteral("初二"));
    }

    void solarTermNamesPairWithTheYearList() {
        const QStringList& names = CalendarDataService::jieQiInUse();
        // The list has one term from before the year's own, the 24 from 冬至 to 大雪, and six after
        // them: 1 + 24 + 6 = 31. The terms at both ends share their display names with terms
        // inside the year, which is why 大雪 is shown at positions 0 and 24.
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

    void solarTermsOfAMonth_data() {
        QTest::addColumn<Date>("inMonth");
        QTest::addColumn<TermMap>("expected");
        // One expected map for the first and the last instant of the month: the month is China's,
        // and any moment in it gives the same answer.
        const TermMap march2025 = terms({{{2025, 3, 5}, "惊蛰"}, {{2025, 3, 20}, "春分"}});
        QTest::newRow("first instant of March 2025") << Date::from(2025, 3, 1) << march2025;
        QTest::newRow("last instant of March 2025") << chinaInstant("2025-03-31T23:59:59+08:00") << march2025;
        // From the lists of 2024, 2025 and 2026 at once: the overlaps collapse.
        QTest::newRow("December 2025")
            << Date::from(2025, 12, 15) << terms({{{2025, 12, 7}, "大雪"}, {{2025, 12, 21}, "冬至"}});
        QTest::newRow("January 1901")
            << Date::from(1901, 1, 1) << terms({{{1901, 1, 6}, "小寒"}, {{1901, 1, 21}, "大寒"}});
        QTest::newRow("December 2099")
            << Date::from(2099, 12, 31) << terms({{{2099, 12, 7}, "大雪"}, {{2099, 12, 21}, "冬至"}});
    }
    void solarTermsOfAMonth() {
        QFETCH(Date, inMonth);
        QFETCH(TermMap, expected);
        const auto service = CalendarDataService::create();
        QCOMPARE(service->solarTerms(inMonth), expected);
        // Steps from the first of the month to its earliest term: for March 2025 that is 1 + (5 −
        // 1), the 5th, where the name has to be 惊蛰. This ties the lookup by day to the lookup by
        // month.
        QCOMPARE(service->solarTermName(inMonth.startOfMonth().addingDays(expected.begin()->first.day() - 1)),
                 expected.begin()->second);
    }

    void solarTermNameByTheChinaDay() {
        const auto service = CalendarDataService::create();
        // Two minutes separate this check from the next, but midnight in China lies between them.
        // The name belongs to the whole day, not to the hours after the instant of the term.
        QCOMPARE(service->solarTermName(chinaInstant("2025-03-20T23:59:00+08:00")), QStringLiteral("春分"));
        QCOMPARE(service->solarTermName(chinaInstant("2025-03-21T00:01:00+08:00")), std::nullopt);
        QCOMPARE(service->solarTermName(Date::from(2025, 3, 19)), std::nullopt);
    }

    // Every month of the years that the observatory and a modern ephemeris agree on.
    void everyMonthMatchesTheObservatory() {
        const auto service = CalendarDataService::create();
        const auto observatory = observatoryTermsByMonth();
        int months = 0;
        for (int year = 1929; year <= 2099; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const QDate first(year, month, 1);
                // at() throws for a month the table does not have, so a gap in the data fails the
                // test and is not passed over.
                TermMap expected = observatory.at(first);
                if (year == 1979 && month == 1) // 大寒 3 s before midnight: the observatory rounds up
                    continue;
                QCOMPARE(service->solarTerms(Date::dayStart(first)), expected);
                ++months;
            }
        }
        // 1929 to 2099 are 171 years, so 2052 months less January 1979 make 2051. The count shows
        // that the loop compared them all.
        QCOMPARE(months, 171 * 12 - 1);
    }

    void computedYearsAreCachedExactly() {
        const auto service = CalendarDataService::create();
        // One month of 2025 is enough to load three lists, as the years on both sides are needed
        // for terms near the turn of the year. The check on 2023 shows that loading stops there.
        service->solarTerms(Date::from(2025, 6, 1));
        for (int year : {2024, 2025, 2026}) {
            QString error;
            // Without a file the decoder gets empty bytes and refuses them, so the test fails at
            // the QVERIFY and does not read an empty optional.
            const auto list = SolarTermFile::decode(cachedYear(year).value_or(QByteArray()), year, &error);
            QVERIFY(list);
            QCOMPARE(*list, yearTermJulianDays(year)); // bit for bit
        }
        QVERIFY(!cachedYear(2023));
    }

    void aCachedYearIsReadInsteadOfComputed() {
        // 春分 2051 falls 41 s before midnight: a list that has it a minute later, still within
        // what the cache accepts, can only have come from the file.
        QList<double> planted = yearTermJulianDays(2051);
        // Entry 7 is 春分, and the list counts in days, so a minute is 60 / 86400. From 41 s before
        // midnight the term moves to 19 s after it, from 03-20 to 03-21.
        planted[7] += 60.0 / 86400;
        QVERIFY(DataCache::write(SolarTermFile::encode(planted), DataCache::solarTermFileName(2051)));
        const auto service = CalendarDataService::create();
        QCOMPARE(service->solarTerms(Date::from(2051, 3, 1)),
                 terms({{{2051, 3, 5}, "惊蛰"}, {{2051, 3, 21}, "春分"}}));
        // Afterwards the year is in memory: the file is not read again.
        QVERIFY(QFile::remove(DataCache::fileURL(DataCache::solarTermFileName(2051))));
        // Computing the year again would put 春分 on 03-20, so this answer shows that the planted
        // list is still the one in use.
        QCOMPARE(service->solarTermName(Date::from(2051, 3, 21)), QStringLiteral("春分"));
        // Answering from memory does not write the file again either.
        QVERIFY(!cachedYear(2051));
    }

    void aBadCacheFileIsRecomputedAndRewritten_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const QList<double> computed = yearTermJulianDays(2025);
        // Encoded properly but one entry short. It also serves below as the tail of lists whose
        // first entry is replaced.
        const QByteArray thirty = SolarTermFile::encode(computed.mid(0, 30));
        const QByteArray thirtyTwo = SolarTermFile::encode(computed + QList<double>{2460800.5});
        const QByteArray full = SolarTermFile::encode(computed);
        // Swaps the first number for a string and keeps the other 30, so the count is right and
        // only the type is wrong.
        const QByteArray withText = "[\"x\"" + full.mid(full.indexOf(','));
        const QString notAList = "not a list of 31 numbers";
        QTest::newRow("empty") << QByteArray() << notAList;
        QTest::newRow("not json") << QByteArray("\x00\x01garbage") << notAList;
        QTest::newRow("torn") << full.left(100) << notAList;
        QTest::newRow("object") << QByteArray(R"({"2025":[]})") << notAList;
        QTest::newRow("30 numbers") << thirty << notAList;
        QTest::newRow("32 numbers") << thirtyTwo << notAList;
        QTest::newRow("a string inside") << withText << notAList;
        // One bad value and 30 good ones make 31, so the count cannot be the reason for refusing.
        QTest::newRow("NaN") << QByteArray("[NaN,") + thirty.mid(1) << notAList;
        // 1e999 lies beyond the range of a double.
        QTest::newRow("infinite") << QByteArray("[1e999,") + thirty.mid(1) << notAList;
        // Finite and 31 in number, but all equal, so the first step between neighbours is already
        // 0 days.
        QList<double> huge(31, 1e300);
        QTest::newRow("all 1e300") << SolarTermFile::encode(huge) << "step 0 is 0 days";
        // Moving all entries together leaves each step as it was, so only a comparison with a
        // computed instant can notice it.
        QList<double> dayLate = computed;
        for (double& day : dayLate)
            day += 1;
        QTest::newRow("every term a day late")
            << SolarTermFile::encode(dayLate) << "entry 0 is not the computed instant";
        // Here the steps and entry 0 pass. Entry 20 is the last of the four that the expected
        // reason names, so a single moved term shows up against its neighbours.
        QList<double> oneMoved = computed;
        oneMoved[20] -= 5.0 / 24; // 寒露 on 10-07, each step still of a plausible length
        QTest::newRow("one term five hours early")
            << SolarTermFile::encode(oneMoved) << "entries 17 to 20 do not follow the Sun";
    }
    void aBadCacheFileIsRecomputedAndRewritten() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QVERIFY(DataCache::write(content, DataCache::solarTermFileName(2025)));
        const auto service = CalendarDataService::create();
        // Years are loaded on the first question, not on creation, so capturing may start after
        // create().
        test::LogCapture log;
        QCOMPARE(service->solarTerms(Date::from(2025, 3, 1)),
                 terms({{{2025, 3, 5}, "惊蛰"}, {{2025, 3, 20}, "春分"}}));
        // October is asked for as well because that is where the moved 寒露 would give a different
        // day.
        QCOMPARE(service->solarTerms(Date::from(2025, 10, 1)),
                 terms({{{2025, 10, 8}, "寒露"}, {{2025, 10, 23}, "霜降"}}));
        // Exactly one line, though two months were asked for. The lists of 2024 and 2026 have no
        // file, which is not reported, and the second question finds 2025 in memory.
        QCOMPARE(log.lines(),
                 QStringList{"[CalendarDataService] solar-term-2025.json: " + reason + ", recomputing"});
        QString error;
        // The bad file has been replaced: what is on disk now decodes to the computed list.
        QCOMPARE(SolarTermFile::decode(cachedYear(2025).value_or(QByteArray()), 2025, &error),
                 yearTermJulianDays(2025));
    }

    void anUnwritableCacheStillAnswers() {
        // Takes the place of the cache home that init() set, so it has to come before the first
        // question.
        test::useUnwritableCacheHome();
        const auto service = CalendarDataService::create();
        test::LogCapture log;
        // The three lists are still computed and used when none of them can be saved.
        QCOMPARE(service->solarTermName(Date::from(2025, 3, 20)), QStringLiteral("春分"));
        QCOMPARE(log.lines().size(), 3); // one line for each of the three years
        for (const QString& line : log.lines())
            QVERIFY2(line.startsWith("[DataCache] write failed: solar-term-202"), qPrintable(line));
        // April needs the same three years. A fourth line would mean that they were computed and
        // written again.
        service->solarTerms(Date::from(2025, 4, 1));
        QCOMPARE(log.lines().size(), 3); // the years stay in memory
    }

    void holidayEntriesByDayKey() {
        const auto service = CalendarDataService::create();
        service->applyHolidayBatch(fixtureBatch());
        QCOMPARE(service->holidayEntry(Date::from(2030, 2, 2)), (HolidayEntry{"春节", false}));
        // Late on 2030-02-03 in China is still 2030-02-02 in New York: China's day decides.
        QCOMPARE(service->holidayEntry(chinaInstant("2030-02-03T07:00:00+08:00")),
                 (HolidayEntry{"春节", true}));
        // A day without a record gives nullopt, which differs from a make-up work day: that one
        // has an entry whose flag is false.
        QCOMPARE(service->holidayEntry(Date::from(2030, 2, 6)), std::nullopt);
        const auto snapshot = service->holidayTableSnapshot();
        const auto& table = *snapshot;
        QCOMPARE(table.size(), 7);
        // The static form answers from a table alone, so a holder of a snapshot needs no service.
        QCOMPARE(CalendarDataService::holidayEntry(table, Date::from(2030, 10, 2)),
                 (HolidayEntry{"国庆节", true}));
    }

    void holidayNameOnlyOnTheFirstDayOfARun_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("shown"); // null: nothing shown
        QTest::newRow("make-up work day") << QDate(2030, 2, 2) << QString();
        // The day before has a record of the same name, but as a work day it does not belong to
        // the run.
        QTest::newRow("first day off after the work day") << QDate(2030, 2, 3) << QStringLiteral("春节");
        QTest::newRow("second day of the run") << QDate(2030, 2, 4) << QString();
        QTest::newRow("last day of the run") << QDate(2030, 2, 5) << QString();
        QTest::newRow("no record") << QDate(2030, 2, 6) << QString();
        QTest::newRow("holiday before another") << QDate(2030, 9, 30) << QStringLiteral("中秋节");
        // The day before is a day off too, but under another name, so a new run begins here.
        QTest::newRow("different holiday the next day") << QDate(2030, 10, 1) << QStringLiteral("国庆节");
        QTest::newRow("its second day") << QDate(2030, 10, 2) << QString();
    }
    void holidayNameOnlyOnTheFirstDayOfARun() {
        QFETCH(QDate, day);
        QFETCH(QString, shown);
        const auto service = CalendarDataService::create();
        service->applyHolidayBatch(fixtureBatch());
        // The null QString of the table becomes nullopt. A string that is empty but not null would
        // count as a name to show, so the rows use QString().
        const std::optional<QString> expected = shown.isNull() ? std::nullopt : std::optional(shown);
        QCOMPARE(service->holidayNameForDisplay(Date::dayStart(day)), expected);
        // The static form has to agree with the member, given the same table.
        QCOMPARE(
            CalendarDataService::holidayNameForDisplay(*service->holidayTableSnapshot(), Date::dayStart(day)),
            expected);
    }

    void batchesReplaceByDateAndKeepOtherDays() {
        const auto service = CalendarDataService::create();
        service->applyHolidayBatch(fixtureBatch());
        const auto before = service->holidayTableSnapshot();
        // One new date, one date given twice with different content, and one old date under a new
        // name.
        service->applyHolidayBatch({{"劳动节", "2031-05-01", true},
                                    {"旧名", "2030-10-02", false},
                                    {"国庆节", "2030-10-02", true},
                                    {"中秋", "2030-09-30", true}});
        QCOMPARE(service->holidayEntry(Date::from(2031, 5, 1)), (HolidayEntry{"劳动节", true}));
        QCOMPARE(service->holidayEntry(Date::from(2030, 10, 2)),
                 (HolidayEntry{"国庆节", true})); // last one wins
        QCOMPARE(service->holidayEntry(Date::from(2030, 9, 30)), (HolidayEntry{"中秋", true}));
        QCOMPARE(service->holidayEntry(Date::from(2030, 2, 3)), (HolidayEntry{"春节", true}));
        // Seven dates from the first batch and 2031-05-01; the other records fell on dates already
        // there.
        QCOMPARE(service->holidayTableSnapshot()->size(), 8);
        // A snapshot stays as it was: later batches do not reach it.
        QCOMPARE(before->size(), 7);
        QCOMPARE(before->at("2030-09-30").name, QStringLiteral("中秋节"));
    }

    // A first start without cache or network: the documents compiled into the program answer.
    void theBundleAnswersAlone() {
        const auto service = CalendarDataService::create();
        test::LogCapture log;
        service->applyStoredHolidays({2026, 2027}, CalendarDataService::BundledYears::all);
        // Having no cache file is the normal case on a first start and is not logged.
        QCOMPARE(log.lines(), QStringList());
        // Nine days off, from the 15th to the 23rd. The 14th and the 28th are make-up work days,
        // and the 24th has no record at all.
        for (int day = 15; day <= 23; ++day)
            QCOMPARE(service->holidayEntry(Date::from(2026, 2, day)), (HolidayEntry{"春节", true}));
        QCOMPARE(service->holidayEntry(Date::from(2026, 2, 14)), (HolidayEntry{"春节", false}));
        QCOMPARE(service->holidayEntry(Date::from(2026, 2, 28)), (HolidayEntry{"春节", false}));
        QCOMPARE(service->holidayEntry(Date::from(2026, 2, 24)), std::nullopt);
        // Every bundled year, not only the ones near today; a document may hold the year before's end.
        QCOMPARE(service->holidayEntry(Date::from(2007, 10, 1)), (HolidayEntry{"“十一”", true}));
        QCOMPARE(service->holidayEntry(Date::from(2006, 12, 30)), (HolidayEntry{"元旦", false}));
        QCOMPARE(service->holidayYear(2026)->source, HolidaySource::bundle);
        QVERIFY(service->holidaysPublished(2026));
        // The dataset's placeholder for a year not announced yet, and a year before the dataset.
        QVERIFY(service->holidayYear(2027));
        // Holding a document is not enough to count as published: 2027 has one, 2000 has none, and
        // both answer false.
        QVERIFY(!service->holidaysPublished(2027));
        QCOMPARE(service->holidayYear(2000), std::nullopt);
        QVERIFY(!service->holidaysPublished(2000));
    }

    // A command that shows 2022 decodes 2022 and 2023 (which holds 2022-12-31), not the rest.
    void aCommandTakesOnlyTheYearsNearItsOwn() {
        const auto service = CalendarDataService::create();
        service->applyStoredHolidays({2022}, CalendarDataService::BundledYears::near);
        QCOMPARE(service->holidayYear(2022)->source, HolidaySource::bundle);
        // The year after is taken along for its records of the last days of 2022; the year before
        // is not.
        QVERIFY(service->holidayYear(2023));
        QCOMPARE(service->holidayYear(2021), std::nullopt);
        QCOMPARE(service->holidayYear(2026), std::nullopt);
        QCOMPARE(service->holidayEntry(Date::from(2022, 12, 31)), (HolidayEntry{"元旦", true}));
    }

    void aCachedYearWinsOverTheBundledOneUnlessEmpty_data() {
        QTest::addColumn<int>("cachedDays"); // -1: no cache file
        QTest::addColumn<bool>("fromCache");
        QTest::newRow("no cache") << -1 << false;
        QTest::newRow("cache with fewer days") << 3 << true;
        QTest::newRow("empty placeholder cached") << 0 << false;
    }
    void aCachedYearWinsOverTheBundledOneUnlessEmpty() {
        QFETCH(int, cachedDays);
        QFETCH(bool, fromCache);
        // Has to be written before the service reads its stored years. Only the document is
        // encoded, so the source passed to yearOf() does not reach the file.
        if (cachedDays >= 0)
            QVERIFY(DataCache::write(yearOf(2026, cachedDays, HolidaySource::cache).document.encode(),
                                     DataCache::holidayFileName(2026)));
        const auto service = CalendarDataService::create();
        service->applyStoredHolidays({2026}, CalendarDataService::BundledYears::near);
        QCOMPARE(service->holidayYear(2026)->source,
                 fromCache ? HolidaySource::cache : HolidaySource::bundle);
        // The bundle's 春节 stays only while the bundled document is the one shown.
        QCOMPARE(service->holidayEntry(Date::from(2026, 2, 17)).has_value(), !fromCache);
        // yearOf() puts its records in July, and the bundled document has none on the 1st, so an
        // entry here shows that the cached one is in use.
        QCOMPARE(service->holidayEntry(Date::from(2026, 7, 1)).has_value(), fromCache);
    }

    void whatMayReplaceAYear_data() {
        QTest::addColumn<int>("heldDays"); // -1: nothing held
        QTest::addColumn<HolidaySource>("heldFrom");
        QTest::addColumn<int>("offeredDays");
        QTest::addColumn<HolidaySource>("offeredFrom");
        QTest::addColumn<bool>("taken");
        using S = HolidaySource;
        // Together the rows give the rule. Where nothing or an empty document is held, a download
        // is taken even if empty. Where days are held, a download needs at least as many, so 5
        // against 5 passes and 4 does not. A cached document replaces the bundled one at any
        // length but zero.
        QTest::newRow("anything replaces nothing") << -1 << S::bundle << 0 << S::download << true;
        QTest::newRow("days replace a placeholder") << 0 << S::bundle << 2 << S::download << true;
        QTest::newRow("a placeholder replaces a placeholder") << 0 << S::cache << 0 << S::download << true;
        QTest::newRow("an empty download keeps the days") << 5 << S::bundle << 0 << S::download << false;
        QTest::newRow("a shorter download keeps the days") << 5 << S::cache << 4 << S::download << false;
        QTest::newRow("a download as long replaces") << 5 << S::cache << 5 << S::download << true;
        QTest::newRow("a longer download replaces") << 5 << S::bundle << 6 << S::download << true;
        QTest::newRow("a shorter cache replaces the bundle") << 5 << S::bundle << 1 << S::cache << true;
        QTest::newRow("an empty cache keeps the bundle") << 5 << S::bundle << 0 << S::cache << false;
    }
    void whatMayReplaceAYear() {
        QFETCH(int, heldDays);
        QFETCH(HolidaySource, heldFrom);
        QFETCH(int, offeredDays);
        QFETCH(HolidaySource, offeredFrom);
        QFETCH(bool, taken);
        const auto service = CalendarDataService::create();
        // The first document goes into an empty service and has to be accepted, or the offer below
        // would be tested against nothing. With −1 the service stays empty.
        if (heldDays >= 0)
            QCOMPARE(service->offerHolidayYears({yearOf(2031, heldDays, heldFrom)}), std::vector<bool>{true});
        const HolidayYear offer = yearOf(2031, offeredDays, offeredFrom);
        QCOMPARE(service->offerHolidayYears({offer}), std::vector<bool>{taken});
        // The rows that expect a refusal all hold a document, so the year can be read in either
        // branch. After a refusal the count has to be the one held before.
        if (taken)
            QCOMPARE(service->holidayYear(2031), offer);
        else
            QCOMPARE(service->holidayYear(2031)->document.days.size(), std::size_t(heldDays));
        // No record of a replaced document may stay behind: when one cached day takes the place of
        // five bundled ones, the table has one entry and not five.
        QCOMPARE(service->holidayTableSnapshot()->size(), service->holidayYear(2031)->document.days.size());
    }

    // 2030's document also holds 2029-12-31, which 2029's own document has too.
    void aReplacedYearTakesOnlyItsOwnDaysAlong() {
        const auto service = CalendarDataService::create();
        const HolidayPayload year2029{2029, {{"元旦", "2029-12-31", true}}};
        const HolidayPayload year2030{2030, {{"元旦", "2029-12-31", true}, {"元旦", "2030-01-02", false}}};
        // The two documents have three records but two dates, as 2029-12-31 is in both; hence the
        // size 2 of the snapshot taken next.
        service->offerHolidayYears({{year2029, HolidaySource::bundle}, {year2030, HolidaySource::bundle}});
        const auto before = service->holidayTableSnapshot();
        // Two records against the two held, so the download is long enough to be taken. It no
        // longer has 2029-12-31 or 2030-01-02.
        const HolidayPayload corrected{2030, {{"元旦", "2030-01-01", true}, {"春节", "2030-02-02", false}}};
        service->offerHolidayYears({{corrected, HolidaySource::download}});
        // 2029's own document still has this day, so removing 2030's old records must not take it
        // away.
        QCOMPARE(service->holidayEntry(Date::from(2029, 12, 31)), (HolidayEntry{"元旦", true}));
        QCOMPARE(service->holidayEntry(Date::from(2030, 1, 2)), std::nullopt);
        QCOMPARE(service->holidayEntry(Date::from(2030, 1, 1)), (HolidayEntry{"元旦", true}));
        // What is left is 2029-12-31, 2030-01-01 and 2030-02-02.
        QCOMPARE(service->holidayTableSnapshot()->size(), 3);
        QCOMPARE(before->size(), 2); // a snapshot stays as it was
    }
};

QTEST_GUILESS_MAIN(TestCalendarDataService)
#include "TestCalendarDataService.moc"
