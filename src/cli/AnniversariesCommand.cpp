/*
 * Implements the subcommands that add, list, remove, look ahead and export anniversaries, all
 * working on the list kept by AnniversaryStore. Adding and removing go through the store's
 * modify(), whose callback edits the list or returns the text of an error; the other three load
 * the list and report a problem with the file on err before their own output. Mistakes in the
 * arguments are answered with input.refuse(), failures of the store or the calendar module with
 * failedStatus. Days are reckoned from today's date in China, whatever the machine's zone.
 */
#include "cli/AnniversariesCommand.h"

#include "anniversaries/AnniversaryFormat.h"
#include "anniversaries/AnniversaryStore.h"
#include "anniversaries/AnniversaryTexts.h"
#include "cli/AnniversaryJson.h"
#include "cli/DateArguments.h"
#include "cli/IcsModule.h"
#include "model/HeroTexts.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <array>
#include <set>
#include <variant>

namespace tembrel {

namespace {

// The run functions look options up through these constants' names, so an option can be renamed
// here without touching them.
constexpr CommandOption lunarOption{"lunar", "MM-DD",
                                    "a lunar month and day (三十 falls on 廿九 where the month is short)"};
constexpr CommandOption solarOption{"solar", "MM-DD",
                                    "a Gregorian month and day (02-29 falls on 02-28 in common years)"};
constexpr CommandOption leapOption{"leap", nullptr, "the lunar month is a leap month (闰月)"};
constexpr CommandOption ordinaryMonthOption{"ordinary-month", nullptr,
                                            "a leap-month date falls in the ordinary month every year"};
constexpr CommandOption yearOption{"year", "YYYY", "the year of birth or start (a lunar year for --lunar)"};
constexpr CommandOption birthdayOption{"birthday", nullptr, "a birthday: counts the age, not the years"};
constexpr CommandOption nominalAgeOption{"nominal-age", nullptr, "count a birthday's age as 虚岁, not 周岁"};
// The defaults quoted for --remind and --at are not applied in this code: without the option the
// reminders keep the values a new Anniversary starts with, and the help text has to agree with
// those.
constexpr CommandOption remindOption{"remind", "DAYS",
                                     "days before to remind, 0 the day itself (default 0; none: -)"};
constexpr CommandOption atOption{"at", "HH:MM", "the reminders' time of day, China time (default 09:00)"};
constexpr CommandOption fromOption{"from", "YYYY-MM-DD", "the first day (default today)"};
constexpr CommandOption toOption{"to", "YYYY-MM-DD",
                                 "the last day (default a year after the first, less a day)"};
constexpr CommandOption icsOption{"ics", nullptr, "an RFC 5545 calendar (the one format)"};
constexpr CommandOption yearsOption{"years", "N", "how many years from today (default 30, at most 199)"};

// Both end years count, so 1901 to 2099 makes 199, the figure quoted in the help of --years.
constexpr int maxExportYears = AnniversaryLimits::lastYear - AnniversaryLimits::firstYear + 1;

QDate chinaToday() {
    return Date::now().chinaDate();
}

// What a damaged or unreadable file came to, before the command's own output.
AnniversaryStore::Contents loadReporting(const AnniversaryStore& store, const QString& path,
                                         QTextStream& err) {
    // The contents are returned even when there is a problem, so that list and next can still
    // print what was readable; their exit status depends on contents.status instead.
    AnniversaryStore::Contents contents = store.load();
    if (!contents.problem.isEmpty())
        err << path << ": " << contents.problem << '\n';
    return contents;
}

// "MM-DD" as month and day, unchecked beyond their form.
std::optional<std::pair<int, int>> monthDay(const QString& text) {
    // One digit is enough, so "2-9" gives {2, 9}. "13-45" also passes here; whether such a date
    // exists is left to validationError().
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair{match.captured(1).toInt(), match.captured(2).toInt()};
}

// "0,3,7" or "-" (no reminders), sorted without repeats.
std::optional<std::vector<int>> reminderDays(const QString& text) {
    // An empty list means no reminders and is a valid answer, distinct from nullopt, which means
    // the text could not be read.
    if (text == u"-")
        return std::vector<int>{};
    // The set does the sorting and drops repeats: "7,0,3,7" becomes 0, 3, 7.
    std::set<int> days;
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        const int day = part.trimmed().toInt(&ok);
        // An empty part fails the conversion, so "3,,7", a trailing comma and an empty text are
        // refused rather than skipped.
        if (!ok || day < 0 || day > AnniversaryLimits::maxDaysBefore)
            return std::nullopt;
        days.insert(day);
    }
    return std::vector<int>(days.begin(), days.end());
}

// The anniversary the options describe, or the reason they do not describe one.
std::variant<Anniversary, QString> anniversaryFrom(const CommandInput& input) {
    const QStringList names = input.positional();
    if (names.size() != 1)
        return QStringLiteral("expected one name");
    const bool lunar = input.isSet(lunarOption.name);
    // The two flags being equal covers both mistakes at once: neither calendar given, or both.
    if (lunar == input.isSet(solarOption.name))
        return QStringLiteral("give --lunar MM-DD or --solar MM-DD");
    const QString dateText = input.value(lunar ? lunarOption.name : solarOption.name);
    const auto date = monthDay(dateText);
    if (!date)
        return QStringLiteral("not a date of the form MM-DD: %1").arg(dateText);
    // Solar months have no leap form, so the combination is refused rather than ignored.
    if (!lunar && input.isSet(leapOption.name))
        return QStringLiteral("--leap goes with --lunar");
    if (input.isSet(nominalAgeOption.name) && !input.isSet(birthdayOption.name))
        return QStringLiteral("--nominal-age goes with --birthday");

    Anniversary anniversary;
    anniversary.id = newAnniversaryId();
    // runRemove() trims its argument the same way, so a name typed with surrounding spaces can
    // still be found again.
    anniversary.name = names.first().trimmed();
    anniversary.kind =
        input.isSet(birthdayOption.name) ? AnniversaryKind::birthday : AnniversaryKind::anniversary;
    anniversary.date = {lunar ? AnniversaryCalendar::lunar : AnniversaryCalendar::solar, date->first,
                        date->second, input.isSet(leapOption.name)};
    // The option is the negative of the field: without --ordinary-month the leap month is kept.
    anniversary.keepsLeapMonth = !input.isSet(ordinaryMonthOption.name);
    anniversary.ageReckoning =
        input.isSet(nominalAgeOption.name) ? AgeReckoning::nominal : AgeReckoning::completed;
    if (input.isSet(yearOption.name)) {
        // Exactly four digits are wanted, so "85" is refused instead of being stored as the year
        // 85, and the conversion below cannot fail.
        static const QRegularExpression form(QStringLiteral("^\\d{4}$"));
        const QString year = input.value(yearOption.name);
        if (!form.match(year).hasMatch())
            return QStringLiteral("not a year of the form YYYY: %1").arg(year);
        anniversary.startYear = year.toInt();
    }
    if (input.isSet(remindOption.name)) {
        // The outer optional tells unreadable text from an empty list: "-" replaces the default
        // reminders with none.
        const auto days = reminderDays(input.value(remindOption.name));
        if (!days)
            return QStringLiteral("not a list of days from 0 to %1: %2")
                .arg(AnniversaryLimits::maxDaysBefore)
                .arg(input.value(remindOption.name));
        anniversary.reminders.daysBefore = *days;
    }
    if (input.isSet(atOption.name)) {
        // Text that does not fit the form, or an hour such as 25, gives an invalid QTime, which
        // the next check turns into a refusal.
        anniversary.reminders.time = QTime::fromString(input.value(atOption.name), QStringLiteral("HH:mm"));
        if (!anniversary.reminders.time.isValid())
            return QStringLiteral("not a time of the form HH:MM: %1").arg(input.value(atOption.name));
    }
    // The checks above concern the form of single options; this one judges the finished
    // anniversary, and its text becomes the reason for the refusal.
    if (auto error = validationError(anniversary))
        return *error;
    return anniversary;
}

// The name is checked inside the modify() callback, against the same list the new entry is
// appended to, rather than against a copy loaded earlier.
int runAdd(const CommandInput& input, QTextStream& out, QTextStream& err) {
    std::variant<Anniversary, QString> parsed = anniversaryFrom(input);
    if (const auto* reason = std::get_if<QString>(&parsed))
        return input.refuse(err, *reason);
    const Anniversary& added = std::get<Anniversary>(parsed);
    const AnniversaryStore store;
    // Both a taken name and a failure of the store arrive as change.error. This flag tells them
    // apart, so that the first is refused as a wrong argument and the second reported as a failed
    // command.
    bool taken = false;
    const AnniversaryStore::Change change =
        store.modify([&](std::vector<Anniversary>& list) -> std::optional<QString> {
            for (const Anniversary& existing : list) {
                if (existing.name == added.name) {
                    taken = true;
                    return QStringLiteral("已有名为“%1”的纪念日").arg(added.name);
                }
            }
            list.push_back(added);
            return std::nullopt;
        });
    // Has to come before the general error check, which would also match a taken name.
    if (taken)
        return input.refuse(err, *change.error);
    if (change.error) {
        err << "tembrel anniversaries add: " << *change.error << '\n';
        return failedStatus;
    }
    out << "已添加 " << added.name << "：" << AnniversaryTexts::listCaption(added, chinaToday()) << '\n';
    return doneStatus;
}

int runList(const CommandInput& input, QTextStream& out, QTextStream& err) {
    if (!input.positional().isEmpty())
        return input.refuse(err, QStringLiteral("unexpected argument: %1").arg(input.positional().first()));
    const AnniversaryStore store;
    const AnniversaryStore::Contents contents =
        loadReporting(store, QStringLiteral("tembrel anniversaries list"), err);
    const QDate today = chinaToday();
    for (const Anniversary& anniversary : contents.anniversaries) {
        if (input.isSet(jsonOption.name)) {
            // Starts from the store's JSON form and adds what a reader of the output would
            // otherwise have to work out. Inserting "date" replaces any value already under that
            // key with the readable text.
            QJsonObject object = AnniversaryFormat::toJson(anniversary);
            object.insert(QStringLiteral("date"), AnniversaryTexts::dateText(anniversary.date));
            // The key is left out when there is no further occurrence, so readers of the JSON must
            // not count on it.
            if (const auto next = AnniversaryOccurrences::next(anniversary, today))
                object.insert(QStringLiteral("next"), next->date.toString(Qt::ISODate));
            out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
        } else {
            out << anniversary.name << "  " << AnniversaryTexts::listCaption(anniversary, today) << '\n';
        }
    }
    // The entries are printed first, and a read-only store still makes the command fail, so
    // scripts can notice it despite the output.
    return contents.status == AnniversaryStore::Status::readOnly ? failedStatus : doneStatus;
}

int runRemove(const CommandInput& input, QTextStream& out, QTextStream& err) {
    if (input.positional().size() != 1)
        return input.refuse(err, QStringLiteral("expected one name"));
    const QString name = input.positional().first().trimmed();
    // The number of erased entries decides the outcome: none means the name was not found, and the
    // returned text comes back as change.error. Names must match exactly, apart from the spaces
    // trimmed above.
    const AnniversaryStore::Change change = AnniversaryStore().modify([&](std::vector<Anniversary>& list) {
        const auto removed = std::erase_if(list, [&](const Anniversary& a) { return a.name == name; });
        return removed == 0 ? std::optional(QStringLiteral("没有名为“%1”的纪念日").arg(name)) : std::nullopt;
    });
    if (change.error) {
        err << "tembrel anniversaries remove: " << *change.error << '\n';
        return failedStatus;
    }
    out << "已删除 " << name << '\n';
    return doneStatus;
}

int runNext(const CommandInput& input, QTextStream& out, QTextStream& err) {
    if (!input.positional().isEmpty())
        return input.refuse(err, QStringLiteral("unexpected argument: %1").arg(input.positional().first()));
    QString error;
    // An optional so that the parser's result can be assigned inside the condition below: a failed
    // parse leaves it empty and returns at once, so it holds a day from there on.
    std::optional<QDate> from = chinaToday();
    if (input.isSet(fromOption.name) && !(from = parseSupportedDay(input.value(fromOption.name), &error)))
        return input.refuse(err, error);
    // The day before the same date next year, so the span covers one year without repeating its
    // first day: from 2025-03-01 it ends on 2026-02-28. From 2024-02-29 addYears gives 2025-02-28
    // and the end is 2025-02-27. Near the end of the supported years lastDay() cuts it short.
    std::optional<QDate> to = std::min(from->addYears(1).addDays(-1), AnniversaryOccurrences::lastDay());
    if (input.isSet(toOption.name) && !(to = parseSupportedDay(input.value(toOption.name), &error)))
        return input.refuse(err, error);
    // Also catches a --from that lies after the default end. Equal days are accepted and ask about
    // that one day.
    if (*to < *from)
        return input.refuse(err, QStringLiteral("--to is before --from"));
    const AnniversaryStore::Contents contents =
        loadReporting(AnniversaryStore(), QStringLiteral("tembrel anniversaries next"), err);
    const std::vector<Anniversary>& list = contents.anniversaries;
    // Each result refers to its anniversary by position in the list, so the list passed in must
    // stay unchanged while the results are read. One anniversary can appear several times.
    for (const ListedOccurrence& listed : AnniversaryOccurrences::between(list, *from, *to)) {
        const Anniversary& anniversary = list[std::size_t(listed.index)];
        if (input.isSet(jsonOption.name))
            out << QJsonDocument(occurrenceJson(anniversary, listed.occurrence))
                       .toJson(QJsonDocument::Compact)
                << '\n';
        else
            out << HeroTexts::title(Date::dayStart(listed.occurrence.date)) << "  "
                << AnniversaryTexts::line(anniversary, listed.occurrence) << '\n';
    }
    return contents.status == AnniversaryStore::Status::readOnly ? failedStatus : doneStatus;
}

int runExport(const CommandInput& input, QTextStream& out, QTextStream& err) {
    if (!input.positional().isEmpty())
        return input.refuse(err, QStringLiteral("unexpected argument: %1").arg(input.positional().first()));
    if (!input.isSet(icsOption.name))
        return input.refuse(err, QStringLiteral("give --ics, the one format"));
    int years = 30;
    if (input.isSet(yearsOption.name)) {
        bool ok = false;
        years = input.value(yearsOption.name).toInt(&ok);
        // Checked before the store is read or the module loaded. Text that is not a number is
        // refused with the same message as 0 or 200.
        if (!ok || years < 1 || years > maxExportYears)
            return input.refuse(err, QStringLiteral("not a number of years from 1 to %1: %2")
                                         .arg(maxExportYears)
                                         .arg(input.value(yearsOption.name)));
    }
    const AnniversaryStore::Contents contents =
        loadReporting(AnniversaryStore(), QStringLiteral("tembrel anniversaries export"), err);
    // Stricter than list and next, which print what they have: here nothing reaches standard
    // output, so a redirected export does not end up holding an incomplete calendar.
    if (contents.status == AnniversaryStore::Status::readOnly)
        return failedStatus;
    // Only once the arguments are known good: the module brings libical.
    const IcsFunctions* ics = icsFunctions();
    // icsFunctions() gives no table when the module is unavailable; the command then fails with
    // nothing written to standard output.
    if (!ics)
        return failedStatus;
    // The module returns the whole calendar as UTF-8 bytes, decoded here because the output stream
    // takes text. It receives both today's date in China, where the years begin, and the present
    // moment.
    out << QString::fromUtf8(
        ics->anniversaryCalendar(contents.anniversaries, chinaToday(), years, Date::now()));
    return doneStatus;
}

// An option is accepted by a subcommand only if it is listed in that subcommand's array, so a new
// one needs its constant above, an entry here and the code that reads it.
constexpr std::array addOptions{lunarOption,         solarOption,  leapOption,
                                ordinaryMonthOption, yearOption,   birthdayOption,
                                nominalAgeOption,    remindOption, atOption};
constexpr std::array listOptions{jsonOption};
constexpr std::array nextOptions{fromOption, toOption, jsonOption};
constexpr std::array exportOptions{icsOption, yearsOption};

const Command addCommand{
    "add",
    "NAME",
    "add an anniversary",
    "One of --lunar MM-DD (with --leap for a date in a leap month) and --solar MM-DD. Names are\n"
    "unique. A leap month must occur in 1901-2099 (there is no 闰正月 or 闰腊月), or in the year given.",
    addOptions,
    runAdd,
};

// There is no argument text because runList() refuses positional arguments; next and export do the
// same.
const Command listCommand{"list",  nullptr,     "the anniversaries with their dates and next occurrences",
                          nullptr, listOptions, runList};

// Takes no options: the name alone picks the entry, which works because runAdd() keeps names
// unique.
const Command removeCommand{"remove", "NAME", "remove the anniversary of that name", nullptr, {}, runRemove};

const Command nextCommand{
    "next",
    nullptr,
    "every occurrence between two days, in date order",
    "A lunar date may fall twice in a Gregorian year, or not at all. With --json one object per\n"
    "occurrence and line, with its name, date (YYYY-MM-DD) and lunar date among others.",
    nextOptions,
    runNext,
};

const Command exportCommand{
    "export",
    nullptr,
    "an iCalendar of the coming occurrences, on standard output",
    "Every occurrence of the next N years (up to 2099) as an all-day event with its reminders as\n"
    "alarms. Each event's UID names the anniversary and its year, so importing a newer export\n"
    "updates the events instead of adding them again.",
    exportOptions,
    runExport,
};

// Holds pointers to the commands above, so a new subcommand has to be defined before this array
// and added to it, with the array's size raised to match.
const std::array<const Command*, 5> subcommands{&addCommand, &listCommand, &removeCommand, &nextCommand,
                                                &exportCommand};

} // namespace

// Has no options and no run function of its own; the work is done by the subcommands it lists.
const Command anniversariesCommand{
    "anniversaries",
    "COMMAND",
    "birthdays and anniversaries (纪念日) by lunar or Gregorian date",
    "The same list as the application's 纪念日 settings, in $XDG_DATA_HOME/tembrel/anniversaries.json.",
    {},
    nullptr,
    subcommands,
};

} // namespace tembrel
