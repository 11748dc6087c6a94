/*
 * Checks the layout arithmetic of the month list, from rows per month through heights and running
 * tops to the lookups that turn a y position back into a month or a date. It also checks how the
 * row table is loaded from JSON: completeRowsObject makes a valid table, a test damages it,
 * writeFixture stores it and loadRows must reject it with one exact log line. The shared index is
 * created once per process, so the test that watches its creation has to stay the first slot.
 */
#include "LogCapture.h"
#include "ManualClock.h"
#include "TestData.h"
#include "model/MonthLayoutIndex.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <cmath>
#include <limits>

using namespace tembrel;

namespace {

// Expected when the file as a whole is unusable: absent, cut short, not an object, or holding a
// value that is not an integer. The text is compared in full, so it must change together with the
// message in the loader.
const QString unreadableLine =
    QStringLiteral("[MonthLayoutIndex] month2rows.json 缺失或解析失败，回退到运行时计算");

// Expected when the file parses but one month is absent or its row count lies outside 4 to 6; the
// message names that month.
QString badEntryLine(const QString& key) {
    return QStringLiteral("[MonthLayoutIndex] month2rows.json 缺少或非法条目 %1，回退到运行时计算").arg(key);
}

// Builds a table that loadRows accepts, keyed by titles such as "2025-03", so a test can spoil one
// entry and know that this entry caused the rejection.
QJsonObject completeRowsObject() {
    QJsonObject object;
    const std::vector<int> rows = MonthLayoutIndex::computeRows();
    for (int i = 0; i < MonthLayoutIndex::monthCount; ++i)
        object.insert(MonthLayoutIndex::monthTitle(i), rows[std::size_t(i)]);
    return object;
}

// Uses a fresh folder per name so that cases do not see each other's files. A failed write aborts
// the run, because an incomplete fixture would be rejected too and make a test pass for the wrong
// reason. The file is closed when the function returns, before the path is used.
QString writeFixture(const QString& name, const QByteArray& bytes) {
    const QString path =
        QDir(test::freshTestFolder(QStringLiteral("layout-") + name)).filePath("month2rows.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray json(const QJsonObject& object) {
    return QJsonDocument(object).toJson();
}

// (2025 - 1901) * 12 + 2 = 1490, counting January 1901 as 0.
const int march2025 = 1490;

} // namespace

class TestMonthLayoutIndex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // First, so that the shared index is created while the log is watched.
    void sharedIndexLoadsTheCompiledInResource() {
        // Has to exist before shared() is called, or messages from loading would be missed.
        test::LogCapture log;
        const MonthLayoutIndex& index = MonthLayoutIndex::shared();
        // The fallback computes the same rows as the resource holds, so equal rows alone would not
        // reveal a failed load; the empty log does.
        QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join('\n')));
        QCOMPARE(index.rows(), MonthLayoutIndex::computeRows());
        QCOMPARE(int(index.rows().size()), MonthLayoutIndex::monthCount);
    }

    void rangeAgreesWithTheDateRange() {
        QCOMPARE(MonthLayoutIndex::minIndex, CalendarDateRange::minIndex);
        // 1901 to 2099 are 199 years, so 199 * 12 = 2388 months with 2387 as the last index.
        QCOMPARE(MonthLayoutIndex::maxIndex, 2387);
        QCOMPARE(MonthLayoutIndex::monthCount, 2388);
    }

    void heightOfRows() {
        // Each row adds 46 to a fixed 22: 4 * 46 + 22 = 206.
        QCOMPARE(MonthLayoutIndex::heightOfRows(4), 206.0);
        QCOMPARE(MonthLayoutIndex::heightOfRows(5), 252.0);
        QCOMPARE(MonthLayoutIndex::heightOfRows(6), 298.0);
    }

    void monthShapes_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("rows");
        // The offset counts blank cells before day 1 in a week starting on Monday. Here 5 blanks
        // and 31 days fill 36 cells, which need 6 rows.
        QTest::newRow("2025-03 starts on Saturday") << 2025 << 3 << 5 << 6;
        QTest::newRow("2021-02 starts on Monday, 28 days") << 2021 << 2 << 0 << 4;
        QTest::newRow("2025-06 starts on Sunday") << 2025 << 6 << 6 << 6;
        // 6 blanks and 28 days make 34 cells, so even the shortest month needs 5 rows when it
        // starts on a Sunday.
        QTest::newRow("2015-02 Sunday, 28 days") << 2015 << 2 << 6 << 5;
        QTest::newRow("first month") << 1901 << 1 << 1 << 5;
        QTest::newRow("last month") << 2099 << 12 << 1 << 5;
        QTest::newRow("outside the range, computed") << 1900 << 1 << 0 << 5;
        // An invalid month yields offset 0 and 5 rows instead of an error.
        QTest::newRow("no such month") << 2025 << 13 << 0 << 5;
    }
    void monthShapes() {
        QFETCH(int, year);
        QFETCH(int, month);
        QTEST(MonthLayoutIndex::leadingOffset(year, month), "offset");
        QTEST(MonthLayoutIndex::rowCount(year, month), "rows");
    }

    // The arithmetic against Qt's calendar, century years (1900, 2000, 2100) included.
    void everyMonthAgreesWithQDate() {
        for (int year = 1899; year <= 2101; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const QDate first(year, month, 1);
                // QDate numbers Monday as 1 and Sunday as 7, so subtracting 1 gives the blanks
                // before the first day.
                const int offset = first.dayOfWeek() - 1;
                QCOMPARE(MonthLayoutIndex::leadingOffset(year, month), offset);
                // Adding 6 before the integer division rounds up: 31 days with offset 5 give 42 /
                // 7 = 6, while 28 days with offset 0 give 34 / 7 = 4.
                QCOMPARE(MonthLayoutIndex::rowCount(year, month), (first.daysInMonth() + offset + 6) / 7);
            }
        }
    }

    // ys()[i] is the top edge of month i, so neighbouring tops differ by the height of the upper
    // month. Indexes outside the range do not fail: height answers with the 252 of a five-row
    // month and topY with 0.
    void canvasIsTheRunningSumOfHeights() {
        const MonthLayoutIndex& index = MonthLayoutIndex::shared();
        QCOMPARE(index.ys()[0], 0.0);
        QCOMPARE(index.ys()[1], index.height(0));
        QCOMPARE(index.height(march2025), 298.0);
        QCOMPARE(index.ys()[march2025 + 1] - index.ys()[march2025], 298.0);
        QCOMPARE(index.totalHeight(), index.ys()[2387] + index.height(2387));
        QCOMPARE(index.height(-1), 252.0);
        QCOMPARE(index.height(2388), 252.0);
        QCOMPARE(index.topY(2388), 0.0);
        // Without rows the canvas still has the height of one five-row month, not zero.
        QCOMPARE(MonthLayoutIndex({}).totalHeight(), 252.0);
    }

    // A month owns its top edge but not its bottom edge, so a y exactly on ys()[5] is month 5 and
    // a hair above it is month 4. Positions beyond the canvas go to the nearest end, and NaN,
    // which compares false with everything, has to end up at month 0.
    void monthAtY() {
        const MonthLayoutIndex& index = MonthLayoutIndex::shared();
        QCOMPARE(index.monthIndex(-50), 0);
        QCOMPARE(index.monthIndex(index.totalHeight() + 100), 2387);
        QCOMPARE(index.monthIndex(index.totalHeight()), 2387);
        QCOMPARE(index.monthIndex(index.ys()[5]), 5);
        QCOMPARE(index.monthIndex(index.ys()[5] - 0.01), 4);
        // March 2025 is 298 high, so 297.9 below its top is still inside.
        QCOMPARE(index.monthIndex(index.ys()[march2025] + 297.9), march2025);
        QCOMPARE(index.monthIndex(std::numeric_limits<double>::quiet_NaN()), 0);
    }

    void visibleMonths() {
        const MonthLayoutIndex& index = MonthLayoutIndex::shared();
        const auto& ys = index.ys();
        // The bottom edge of the view is exclusive: a view ending exactly at the top of month 12
        // does not show it, one unit more does.
        QCOMPARE(index.visibleIndexRange(ys[10], ys[12]), (IndexRange{10, 11}));
        QCOMPARE(index.visibleIndexRange(ys[10], ys[12] + 1), (IndexRange{10, 12}));
        // Month 0 is 252 high, so a view that reaches down to 100 shows that month alone, and the
        // part above the canvas adds nothing.
        QCOMPARE(index.visibleIndexRange(-300, 100), (IndexRange{0, 0}));
        QCOMPARE(index.visibleIndexRange(index.totalHeight() - 10, index.totalHeight() + 400),
                 (IndexRange{2387, 2387}));
    }

    void offsets() {
        const MonthLayoutIndex& index = MonthLayoutIndex::shared();
        const double h = MonthLayoutIndex::viewportHeight;
        // The middle of the month is its top plus half of 298, which is 149; moving up by half the
        // viewport puts that point in the centre.
        QCOMPARE(index.centerOffsetY(march2025, h), index.ys()[march2025] + 149 - h / 2);
        QVERIFY(index.centerOffsetY(-10, h) < 0); // clamped to month 0, callers clamp the offset
        QCOMPARE(index.maxOffsetY(h), index.totalHeight() - h);
        // A viewport taller than the canvas leaves nothing to scroll, so the maximum is 0 and not
        // negative.
        QCOMPARE(index.maxOffsetY(index.totalHeight() * 2), 0.0);
        QCOMPARE(index.clampOffsetY(-5, h), 0.0);
        QCOMPARE(index.clampOffsetY(1e12, h), index.totalHeight() - h);
        QCOMPARE(index.clampOffsetY(1000, h), 1000.0);
    }

    void windows_data() {
        QTest::addColumn<int>("center");
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::newRow("inside") << march2025 << 10 << 1480 << 1500;
        // 2385 + 10 would be 2395, so the upper end is cut to 2387. The lower end stays at 2375,
        // and the window is not shifted to keep its size.
        QTest::newRow("at the end") << 2385 << 10 << 2375 << 2387;
        QTest::newRow("at the start") << 3 << 10 << 0 << 13;
        // The centre is clamped to 0 before the radius is applied; -40 with radius 2 would
        // otherwise give -42 to -38, entirely outside the range.
        QTest::newRow("centre outside") << -40 << 2 << 0 << 2;
        QTest::newRow("radius 0") << 7 << 0 << 7 << 7;
    }
    void windows() {
        QFETCH(int, center);
        QFETCH(int, radius);
        QFETCH(int, lower);
        QFETCH(int, upper);
        QCOMPARE(MonthLayoutIndex::window(center, radius), (IndexRange{lower, upper}));
    }

    void monthIndexMapping_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << 1901 << 1 << 0;
        QTest::newRow("2025-03") << 2025 << 3 << 1490;
        QTest::newRow("last") << 2099 << 12 << 2387;
        QTest::newRow("1900 clamps") << 1900 << 6 << 0;
        QTest::newRow("2100 clamps") << 2100 << 1 << 2387;
    }
    void monthIndexMapping() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, index);
        QCOMPARE(MonthLayoutIndex::index(year, month), index);
        // Clamped years are left out of the way back, since index 0 stands for January 1901 and
        // cannot return June 1900.
        if (year >= 1901 && year <= 2099)
            QCOMPARE(MonthLayoutIndex::yearMonth(index), (YearMonth{year, month}));
    }

    void yearMonthClampsAndTitles() {
        QCOMPARE(MonthLayoutIndex::yearMonth(-1), (YearMonth{1901, 1}));
        QCOMPARE(MonthLayoutIndex::yearMonth(9999), (YearMonth{2099, 12}));
        QCOMPARE(MonthLayoutIndex::monthTitle(2025, 3), QStringLiteral("2025-03"));
        QCOMPARE(MonthLayoutIndex::monthTitle(march2025), QStringLiteral("2025-03"));
        QCOMPARE(MonthLayoutIndex::monthTitle(5000), QStringLiteral("2099-12"));
        QCOMPARE(MonthLayoutIndex::leadingOffset(march2025), 5);
    }

    void todayIsChinaMonth() {
        // 2025-03-31 16:30 UTC is already April 1 in China.
        test::ManualClock clock(Date::fromMsecsSinceEpoch(1743438600000));
        // The clock is not passed in, so it takes effect by being alive during the call. April
        // 2025 is 1490 + 1, whereas the UTC month would give 1490.
        QCOMPARE(MonthLayoutIndex::todayIndex(), 1491);
    }

    // Expected days follow from the cell geometry: columns are 42 wide after a left inset of 13,
    // and rows are 46 high below the title. Positions on blanks, gaps or outside the canvas must
    // give the closest real day.
    void nearestDate_data() {
        const double top = MonthLayoutIndex::shared().ys()[march2025];
        const double firstRow = top + MonthLayoutIndex::titleHeight + 1;
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("day");
        QTest::newRow("title band") << 200.0 << top + 5 << "2025-03-01";
        QTest::newRow("leading blank, x = 0") << 0.0 << firstRow << "2025-03-01";
        QTest::newRow("saturday of the first row") << 13 + 42 * 5 + 1.0 << firstRow << "2025-03-01";
        // Column 3 of row 2 is cell 2 * 7 + 3 = 17; less the 5 leading blanks and counted from 1,
        // that is day 13.
        QTest::newRow("third row, thursday") << 13 + 42 * 3 + 1.0 << firstRow + 46 * 2 << "2025-03-13";
        // x = 1000 lands in the last column, cell 5 * 7 + 6 = 41, which would be day 37 and is
        // therefore cut to 31.
        QTest::newRow("trailing blank, far right") << 1000.0 << firstRow + 46 * 5 << "2025-03-31";
        QTest::newRow("month gap below the last row") << 0.0 << top + 295 << "2025-03-31";
        QTest::newRow("above the canvas") << 100.0 << -20.0 << "1901-01-01";
        QTest::newRow("below the canvas") << 1000.0 << 1e9 << "2099-12-31";
    }
    void nearestDate() {
        QFETCH(double, x);
        QFETCH(double, y);
        const auto date = MonthLayoutIndex::shared().nearestDate(x, y);
        QVERIFY(date);
        QTEST(date->isoDayText(), "day");
        // The result must be a whole day without a time part, which the day text alone would not
        // show.
        QCOMPARE(*date, date->startOfDay());
    }

    // Two five-row months end at 504, so this y is far below them; an index with such a short
    // table returns no date.
    void nearestDateNeedsRows() { QVERIFY(!MonthLayoutIndex({5, 5}).nearestDate(10, 1e6)); }

    void resourceFileIsValidated_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("line");
        QJsonObject noLast = completeRowsObject();
        noLast.remove("2099-12");
        QJsonObject seven = completeRowsObject();
        seven.insert("1950-06", 7);
        QJsonObject text = completeRowsObject();
        // The key is not a month, yet its text value rejects the file, so the type check covers
        // entries beyond the months that are looked up.
        text.insert("note", "not a number");
        QJsonObject fraction = completeRowsObject();
        fraction.insert("1901-01", 5.5);
        QTest::newRow("missing 2099-12") << json(noLast) << badEntryLine("2099-12");
        QTest::newRow("value out of 4...6") << json(seven) << badEntryLine("1950-06");
        QTest::newRow("a value that is not an integer") << json(text) << unreadableLine;
        QTest::newRow("fractional value") << json(fraction) << unreadableLine;
        // The first 500 bytes stop in the middle of the object, so it cannot be parsed.
        QTest::newRow("truncated") << json(completeRowsObject()).left(500) << unreadableLine;
        QTest::newRow("array") << QByteArray("[5, 5]") << unreadableLine;
    }
    void resourceFileIsValidated() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, line);
        test::LogCapture log;
        QVERIFY(!MonthLayoutIndex::loadRows(writeFixture(QTest::currentDataTag(), bytes)));
        // Comparing the whole list also checks that a rejected file is reported once, not once per
        // month.
        QCOMPARE(log.lines(), QStringList{line});
    }

    void missingResourceFile() {
        test::LogCapture log;
        QVERIFY(!MonthLayoutIndex::loadRows(
            QDir(test::freshTestFolder("layout-none")).filePath("month2rows.json")));
        QCOMPARE(log.lines(), QStringList{unreadableLine});
    }

    void extraIntegerKeysAreIgnored() {
        QJsonObject object = completeRowsObject();
        // Both the month and the value 9 are out of range, but the key is not one of the 2388 that
        // are looked up, so the table still loads without a message.
        object.insert("2100-01", 9);
        test::LogCapture log;
        QCOMPARE(MonthLayoutIndex::loadRows(writeFixture("extra", json(object))),
                 MonthLayoutIndex::computeRows());
        QVERIFY(log.lines().isEmpty());
    }
};

namespace QTest {
// QCOMPARE prints values through this when a comparison fails. Qt Test frees the text with
// delete[], which is why it is copied with qstrdup.
template <> char* toString(const IndexRange& range) {
    return qstrdup(qPrintable(QStringLiteral("%1...%2").arg(range.lower).arg(range.upper)));
}
template <> char* toString(const YearMonth& ym) {
    return qstrdup(qPrintable(MonthLayoutIndex::monthTitle(ym.year, ym.month)));
}
} // namespace QTest

QTEST_GUILESS_MAIN(TestMonthLayoutIndex)
#include "TestMonthLayoutIndex.moc"
