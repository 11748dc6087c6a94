/*
 * Shows a year's holiday arrangement as text or as JSON. runHolidays settles the year, has
 * loadHolidays fill the shared CalendarDataService, and takes the year's record from it.
 * holidaysOf turns the record's flat list of days into holidays with sorted days, which both
 * printArrangement and arrangementJson use. A year without a record or without published days is a
 * normal result and still ends with the done status.
 */
#include "cli/HolidaysCommand.h"

#include "cli/DateArguments.h"
#include "cli/HolidayLoading.h"
#include "model/CalendarDataService.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>

namespace tembrel {

namespace {

// One holiday of a year's document, in the order the document names them.
struct Holiday {
    QString name;
    // Ascending once holidaysOf returns, as is workdays; daysText relies on that to find runs.
    std::vector<QDate> daysOff;
    std::vector<QDate> workdays;
};

// The document has one entry per day, so days are gathered by holiday name, each name in the place
// of its first appearance. Entries of one name merge even if others stand between them.
std::vector<Holiday> holidaysOf(const HolidayPayload& document) {
    std::vector<Holiday> holidays;
    for (const HolidayDay& day : document.days) {
        auto found = std::find_if(holidays.begin(), holidays.end(),
                                  [&](const Holiday& holiday) { return holiday.name == day.name; });
        // insert may move the elements and make older iterators stale, so found takes the one it
        // returns.
        if (found == holidays.end())
            found = holidays.insert(holidays.end(), Holiday{day.name, {}, {}});
        const QDate date = QDate::fromString(day.date, Qt::ISODate);
        (day.isOffDay ? found->daysOff : found->workdays).push_back(date);
    }
    for (Holiday& holiday : holidays) {
        std::sort(holiday.daysOff.begin(), holiday.daysOff.end());
        std::sort(holiday.workdays.begin(), holiday.workdays.end());
    }
    return holidays;
}

// The words of the JSON source field, which the command's help lists, so the two have to change
// together. Without a default label a compiler can warn of a source left out; the last return
// serves values outside the named ones.
QString sourceName(HolidaySource source) {
    switch (source) {
    case HolidaySource::bundle:
        return QStringLiteral("bundle");
    case HolidaySource::cache:
        return QStringLiteral("cache");
    case HolidaySource::download:
        return QStringLiteral("download");
    }
    return {};
}

QString sourceText(HolidaySource source) {
    switch (source) {
    case HolidaySource::bundle:
        return QStringLiteral("内置数据");
    case HolidaySource::cache:
        return QStringLiteral("缓存");
    case HolidaySource::download:
        return QStringLiteral("刚刚下载");
    }
    return {};
}

// "02-15" in the document's own year, the whole date in another (the year before's end).
QString dayText(QDate date, int year) {
    return date.toString(date.year() == year ? QStringLiteral("MM-dd") : QStringLiteral("yyyy-MM-dd"));
}

// Runs of consecutive days: "02-15 至 02-23", single days alone, joined by 、.
QString daysText(const std::vector<QDate>& days, int year) {
    QStringList runs;
    // i moves from run to run, not from day to day. For 02-15, 02-16, 02-17 and 02-20, end stops
    // at index 2 and gives "02-15 至 02-17"; then i is 3 and gives "02-20". An empty list gives an
    // empty text.
    for (std::size_t i = 0; i < days.size();) {
        std::size_t end = i;
        // The size test comes first, so days[end + 1] is not read past the last day.
        while (end + 1 < days.size() && days[end].addDays(1) == days[end + 1])
            ++end;
        runs << (end == i ? dayText(days[i], year)
                          : QStringLiteral("%1 至 %2").arg(dayText(days[i], year), dayText(days[end], year)));
        i = end + 1;
    }
    return runs.join(QStringLiteral("、"));
}

QJsonArray isoDays(const std::vector<QDate>& days) {
    QJsonArray array;
    for (QDate day : days)
        array.append(day.toString(Qt::ISODate));
    return array;
}

QJsonObject arrangementJson(int year, const std::optional<HolidayYear>& record) {
    QJsonArray holidays;
    // Without a record the object keeps its four keys: published is false, source null and
    // holidays an empty array.
    if (record) {
        for (const Holiday& holiday : holidaysOf(record->document))
            holidays.append(QJsonObject{{QStringLiteral("name"), holiday.name},
                                        {QStringLiteral("daysOff"), isoDays(holiday.daysOff)},
                                        {QStringLiteral("workdays"), isoDays(holiday.workdays)}});
    }
    return {{QStringLiteral("year"), year},
            {QStringLiteral("published"), record && record->isPublished()},
            {QStringLiteral("source"), record ? QJsonValue(sourceName(record->source)) : QJsonValue()},
            {QStringLiteral("holidays"), holidays}};
}

void printArrangement(QTextStream& out, int year, const std::optional<HolidayYear>& record) {
    // An unpublished year may still have a record, whose source is then named; without a record
    // there is no source to name.
    if (!record || !record->isPublished()) {
        out << QStringLiteral("%1 年放假安排尚未公布").arg(year);
        if (record)
            out << QStringLiteral("（%1）").arg(sourceText(record->source));
        out << '\n';
        return;
    }
    out << QStringLiteral("%1 年放假安排（%2）\n").arg(year).arg(sourceText(record->source));
    for (const Holiday& holiday : holidaysOf(record->document)) {
        out << holiday.name;
        // A part without days is left out, so a holiday without make-up days ends after its days
        // off.
        if (!holiday.daysOff.empty())
            out << QStringLiteral("  放假 %1，共 %2 天")
                       .arg(daysText(holiday.daysOff, year))
                       .arg(holiday.daysOff.size());
        if (!holiday.workdays.empty())
            out << QStringLiteral("  调休上班 %1").arg(daysText(holiday.workdays, year));
        out << '\n';
    }
}

int runHolidays(const CommandInput& input, QTextStream& out, QTextStream& err) {
    const QStringList rest = input.positional();
    if (rest.size() > 1)
        return input.refuse(err, QStringLiteral("expected at most one year"));
    QString error;
    const auto year =
        rest.isEmpty() ? std::optional(Date::now().year()) : parseSupportedYear(rest.first(), &error);
    if (!year)
        return input.refuse(err, error);
    // Only once the arguments are known good: loading may wait for the network.
    loadHolidays({*year}, input, err);
    const auto record = CalendarDataService::shared().holidayYear(*year);
    if (input.isSet(jsonOption.name))
        out << QJsonDocument(arrangementJson(*year, record)).toJson(QJsonDocument::Compact) << '\n';
    else
        printArrangement(out, *year, record);
    return doneStatus;
}

// --offline and --verbose act inside loadHolidays; only --json is read here.
constexpr std::array options{jsonOption, offlineOption, verboseOption};

} // namespace

// The years 2007-2027 in the help are plain text, so they need changing when the bundled documents
// do.
const Command holidaysCommand{
    "holidays",
    "[YYYY]",
    "a year's holiday arrangement: days off and make-up working days",
    "Years run from 1901 to 2099; without one, this year in China. Each line names a holiday with\n"
    "its days off and its make-up working days (调休上班) as the dataset gives them, and the first\n"
    "line says where the arrangement came from: the copy built in (2007-2027), the cache, or a\n"
    "download just now, which happens only for a year neither has days of (never with --offline).\n"
    "With --json: year, published, source (bundle, cache, download or null) and holidays, each\n"
    "with name, daysOff and workdays.",
    options,
    runHolidays,
};

} // namespace tembrel
