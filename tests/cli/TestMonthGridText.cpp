#include "cli/MonthGridText.h"
#include "model/MonthLayoutIndex.h"

#include <QRegularExpression>
#include <QTest>

using namespace tembrel;

namespace {

// October 2025 by hand: starts on Wednesday; a joined holiday name on day 1, a make-up
// working day on the 11th (a Saturday), today the 12th (a Sunday).
MonthBlock october2025() {
    const int lead = MonthLayoutIndex::leadingOffset(2025, 10);
    const int rows = MonthLayoutIndex::rowCount(2025, 10);
    MonthBlock block{MonthLayoutIndex::index(2025, 10), 2025, 10, Weeks(std::size_t(rows))};
    for (int j = 0; j < rows * 7; ++j) {
        const int day = j - lead + 1;
        auto& week = block.weeks[std::size_t(j / 7)];
        if (day < 1 || day > 31) {
            week.push_back(DayInfo::placeholder(j));
            continue;
        }
        const Date date = Date::from(2025, 10, day);
        const std::optional<QString> holiday =
            day == 1 ? std::optional<QString>(QStringLiteral("国庆节、中秋节")) : std::nullopt;
        week.push_back(DayInfo::real(j, date, day, day == 12, date.isWeekend(),
                                     holiday ? *holiday : date.lunarDisplayText(), {}, holiday, day <= 8,
                                     day == 11));
    }
    return block;
}

// Terminal columns before position pos (Chinese characters take two).
int columnOf(const QString& line, qsizetype pos) {
    int column = 0;
    for (qsizetype i = 0; i < pos; ++i)
        column += line.at(i).unicode() >= 0x2E80 ? 2 : 1;
    return column;
}

// The character that starts at a terminal column, or none inside a wide one.
QChar charAtColumn(const QString& line, int column) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (columnOf(line, i) == column)
            return line.at(i);
    }
    return QChar();
}

} // namespace

class TestMonthGridText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layout() {
        const QStringList lines = monthGridText(october2025(), false).split(u'\n');
        QCOMPARE(lines.size(), 2 + 2 * 5 + 1); // title, header, two lines a week, final newline
        QCOMPARE(lines.last(), QString());
        QCOMPARE(lines[0].trimmed(), QStringLiteral("2025-10"));
        QCOMPARE(lines[1], QStringLiteral("一        二        三        四        五        六        日"));
        // Wednesday the 1st under 三, its name cut at the joint and the 休 mark beside it.
        QCOMPARE(lines[2],
                 QStringLiteral("                     1 休      2 休      3 休      4 休      5 休"));
        QCOMPARE(columnOf(lines[3], lines[3].indexOf(QStringLiteral("国庆节"))), 20);
        QVERIFY(!lines[3].contains(QStringLiteral("中秋")));
        // Every lunar text starts in its day's column, whatever the widths before it.
        for (int col = 0; col < 7; ++col) {
            QVERIFY(!charAtColumn(lines[5], col * 10).isSpace());
            QVERIFY(col == 0 || charAtColumn(lines[5], col * 10 - 1) == u' ');
        }
        QVERIFY(lines[4].contains(QStringLiteral("11 班")));
        for (const QString& line : lines)
            QVERIFY2(!line.endsWith(u' '), qPrintable(line));
        QVERIFY(!lines.join(u'\n').contains(u'\x1b'));
    }

    void highlightMarksWeekendsAndToday() {
        const QString text = monthGridText(october2025(), true);
        QVERIFY(text.contains(QStringLiteral("\x1b[7;31m12\x1b[0m"))); // today, a Sunday
        QVERIFY(text.contains(QStringLiteral("\x1b[31m11\x1b[0m 班")));
        QVERIFY(text.contains(QStringLiteral("\x1b[31m 4\x1b[0m 休")));
        QVERIFY(!text.contains(QStringLiteral("\x1b[31m 3")));
        // Escape codes do not shift the columns.
        const QString plain = text;
        QCOMPARE(QString(plain).remove(QRegularExpression(QStringLiteral("\x1b\\[[0-9;]*m"))),
                 monthGridText(october2025(), false));
    }
};

QTEST_GUILESS_MAIN(TestMonthGridText)
#include "TestMonthGridText.moc"
