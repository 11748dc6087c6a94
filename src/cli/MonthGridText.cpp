/*
 * Lays a month out in fixed columns of ten, two lines to a week. Cells are padded by the columns
 * they take on screen rather than by their string length, because wide characters take two and
 * escape codes none. The finished lines pass through appendLine, which drops trailing padding and
 * ends them with a newline.
 */
#include "cli/MonthGridText.h"

#include <QStringList>
#include <algorithm>

namespace tembrel {

namespace {

constexpr int cellWidth = 10; // terminal columns per day
constexpr int textWidth = 8;  // room for four Chinese characters, the longest lunar text

const QStringList weekdayHeader = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                   QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                   QStringLiteral("日")};

// Chinese characters and full-width punctuation take two terminal columns.
int displayWidth(const QString& text) {
    // A wide character counts once here and once in size(), so 国庆节 gives 3 + 3 = 6.
    return int(std::count_if(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2E80; })) +
           int(text.size());
}

QString padded(const QString& text, int visibleWidth) {
    return text + QString(std::max(cellWidth - visibleWidth, 0), u' ');
}

// A joined name such as "国庆节、中秋节" keeps its first part; anything else is cut to fit.
QString fitted(QString text) {
    // 国庆节、中秋节 takes 14 columns, so it is cut before the separator to 国庆节, 6 columns. A separator
    // at index 0 does not count, since cutting there would leave nothing.
    if (displayWidth(text) > textWidth && text.indexOf(u'、') > 0)
        text.truncate(text.indexOf(u'、'));
    while (displayWidth(text) > textWidth)
        text.chop(1);
    return text;
}

QString dayNumber(const DayInfo& cell, bool highlight) {
    const QString number = QStringLiteral("%1").arg(cell.solarDay, 2);
    QStringList styles;
    if (highlight && cell.isToday)
        styles << QStringLiteral("7"); // reverse video, as cal marks today
    if (highlight && cell.isWeekend)
        styles << QStringLiteral("31");
    if (styles.isEmpty())
        return number;
    return QStringLiteral("\x1b[%1m%2\x1b[0m").arg(styles.join(u';'), number);
}

QString dayCell(const DayInfo& cell, bool highlight) {
    if (cell.isPlaceholder)
        return padded(QString(), 0);
    const auto mark = cell.cornerMark();
    const QString markText = mark ? QStringLiteral(" ") + *mark : QString();
    // The width is given as 2 for the number, not measured, because the escape codes around it
    // take no columns: with a mark, 2 + 3 leaves 5 spaces.
    return padded(dayNumber(cell, highlight) + markText, 2 + displayWidth(markText));
}

QString lunarCell(const DayInfo& cell) {
    const QString text = fitted(cell.lunarText);
    return padded(text, displayWidth(text));
}

void appendLine(QString& out, QString line) {
    while (line.endsWith(u' '))
        line.chop(1);
    out += line + u'\n';
}

} // namespace

QString monthGridText(const MonthBlock& block, bool highlight) {
    QString out;
    const QString title = block.title();
    // The last column counts only the 2 columns of its text, so the title is centred over 62
    // columns rather than 70.
    const int gridWidth = 6 * cellWidth + 2;
    appendLine(out, QString(std::max((gridWidth - displayWidth(title)) / 2, 0), u' ') + title);
    QString header;
    for (const QString& name : weekdayHeader)
        header += padded(name, displayWidth(name));
    appendLine(out, header);
    for (const auto& week : block.weeks) {
        QString days;
        QString texts;
        for (const DayInfo& cell : week) {
            days += dayCell(cell, highlight);
            texts += lunarCell(cell);
        }
        appendLine(out, days);
        appendLine(out, texts);
    }
    return out;
}

} // namespace tembrel
