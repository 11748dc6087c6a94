/*
 * Turns the anniversary list into its JSON document and back. encode wraps the objects from toJson
 * in a root with the version; decode checks that root, passes each entry through decodeOne and
 * keeps the good ones, with a message for each of the others, so one bad entry does not cost the
 * rest. The name tables serve both directions, so that a value written by toJson is found again by
 * decodeOne.
 */
#include "anniversaries/AnniversaryFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <array>
#include <cmath>
#include <variant>

namespace tembrel::AnniversaryFormat {

namespace {

const QString timeFormat = QStringLiteral("HH:mm");

// JSON numbers are doubles, so 8.0 gives 8 while 8.5 and the string "8" give nothing. The bound of
// a million either way keeps the cast to int within range.
std::optional<int> integer(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || std::abs(number) > 1e6)
        return std::nullopt;
    return int(number);
}

// A value that is not a string reads as an empty one, which matches no name in the tables, so it
// gives nothing, just like an unknown word.
template <typename Enum, std::size_t N>
std::optional<Enum> named(const QJsonValue& value, const std::array<std::pair<Enum, const char*>, N>& names) {
    for (const auto& [item, name] : names) {
        if (value.toString() == QLatin1String(name))
            return item;
    }
    return std::nullopt;
}

const std::array<std::pair<AnniversaryKind, const char*>, 2> kindNames{
    {{AnniversaryKind::birthday, "birthday"}, {AnniversaryKind::anniversary, "anniversary"}}};
const std::array<std::pair<AnniversaryCalendar, const char*>, 2> calendarNames{
    {{AnniversaryCalendar::lunar, "lunar"}, {AnniversaryCalendar::solar, "solar"}}};
const std::array<std::pair<AgeReckoning, const char*>, 2> ageNames{
    {{AgeReckoning::completed, "completed"}, {AgeReckoning::nominal, "nominal"}}};

template <typename Enum, std::size_t N>
QString nameOf(Enum item, const std::array<std::pair<Enum, const char*>, N>& names) {
    for (const auto& [candidate, name] : names) {
        if (candidate == item)
            return QLatin1String(name);
    }
    return {};
}

} // namespace

QJsonObject toJson(const Anniversary& anniversary) {
    QJsonObject object{
        {QStringLiteral("id"), anniversary.id},
        {QStringLiteral("name"), anniversary.name},
        {QStringLiteral("kind"), nameOf(anniversary.kind, kindNames)},
        {QStringLiteral("calendar"), nameOf(anniversary.date.calendar, calendarNames)},
        {QStringLiteral("month"), anniversary.date.month},
        {QStringLiteral("day"), anniversary.date.day},
        {QStringLiteral("leapMonth"), anniversary.date.isLeapMonth},
        {QStringLiteral("keepsLeapMonth"), anniversary.keepsLeapMonth},
        {QStringLiteral("age"), nameOf(anniversary.ageReckoning, ageNames)},
        {QStringLiteral("remindAt"), anniversary.reminders.time.toString(timeFormat)},
    };
    // The key is left out rather than written as null, because decodeOne refuses a year that is
    // present but not a whole number.
    if (anniversary.startYear)
        object.insert(QStringLiteral("year"), *anniversary.startYear);
    // Written even when empty: without the key, decodeOne would keep the default of a reminder on
    // the day itself.
    QJsonArray days;
    for (int day : anniversary.reminders.daysBefore)
        days.append(day);
    object.insert(QStringLiteral("remindDaysBefore"), days);
    return object;
}

namespace {

// Reads one entry; gives the reason when it cannot be kept.
std::variant<Anniversary, QString> decodeOne(const QJsonValue& value) {
    if (!value.isObject())
        return QStringLiteral("不是对象");
    const QJsonObject object = value.toObject();
    Anniversary anniversary;
    anniversary.id = object.value(QStringLiteral("id")).toString();
    anniversary.name = object.value(QStringLiteral("name")).toString();
    if (anniversary.id.isEmpty())
        return QStringLiteral("缺少 id");
    const auto calendar = named(object.value(QStringLiteral("calendar")), calendarNames);
    const auto month = integer(object.value(QStringLiteral("month")));
    const auto day = integer(object.value(QStringLiteral("day")));
    if (!calendar || !month || !day)
        return QStringLiteral("日期不完整");
    anniversary.date = {*calendar, *month, *day, object.value(QStringLiteral("leapMonth")).toBool(false)};
    anniversary.keepsLeapMonth = object.value(QStringLiteral("keepsLeapMonth")).toBool(true);
    // An absent kind or age keeps the struct's default, but one that is present and unknown
    // refuses the entry, so a mistyped value is not silently replaced.
    if (object.contains(QStringLiteral("kind"))) {
        const auto kind = named(object.value(QStringLiteral("kind")), kindNames);
        if (!kind)
            return QStringLiteral("kind 无效");
        anniversary.kind = *kind;
    }
    if (object.contains(QStringLiteral("age"))) {
        const auto age = named(object.value(QStringLiteral("age")), ageNames);
        if (!age)
            return QStringLiteral("age 无效");
        anniversary.ageReckoning = *age;
    }
    if (object.contains(QStringLiteral("year"))) {
        anniversary.startYear = integer(object.value(QStringLiteral("year")));
        if (!anniversary.startYear)
            return QStringLiteral("year 无效");
    }
    if (object.contains(QStringLiteral("remindDaysBefore"))) {
        // The default list holds 0 and must go first: otherwise [3] would be read as 0 and 3, and
        // [] would not mean no reminder.
        anniversary.reminders.daysBefore.clear();
        for (const QJsonValue& item : object.value(QStringLiteral("remindDaysBefore")).toArray()) {
            const auto days = integer(item);
            if (!days)
                return QStringLiteral("remindDaysBefore 无效");
            anniversary.reminders.daysBefore.push_back(*days);
        }
    }
    if (object.contains(QStringLiteral("remindAt")))
        anniversary.reminders.time =
            QTime::fromString(object.value(QStringLiteral("remindAt")).toString(), timeFormat);
    // Up to here mostly the form was checked; whether the values together make an anniversary is
    // decided once every field is set.
    if (auto error = validationError(anniversary))
        return *error;
    return anniversary;
}

} // namespace

QByteArray encode(const std::vector<Anniversary>& anniversaries) {
    QJsonArray list;
    for (const Anniversary& anniversary : anniversaries)
        list.append(toJson(anniversary));
    const QJsonObject root{{QStringLiteral("version"), currentVersion},
                           {QStringLiteral("anniversaries"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Decoded decode(const QByteArray& document) {
    Decoded decoded;
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject()) {
        decoded.problems.append(error.error != QJsonParseError::NoError
                                    ? QStringLiteral("不是有效的 JSON：%1").arg(error.errorString())
                                    : QStringLiteral("不是 JSON 对象"));
        return decoded;
    }
    const QJsonObject root = json.object();
    const std::optional<int> version = integer(root.value(QStringLiteral("version")));
    // Tested before the list, whose layout a later version may have changed. The flag without a
    // problem lets the store leave such a file alone instead of setting it aside as damaged.
    if (version && *version > currentVersion) {
        decoded.newerVersion = true;
        return decoded;
    }
    // A missing or fractional version is an empty optional, which compares unequal to 1 and ends
    // here as well.
    if (version != currentVersion || !root.value(QStringLiteral("anniversaries")).isArray()) {
        decoded.problems.append(QStringLiteral("缺少版本号或纪念日列表"));
        return decoded;
    }
    QSet<QString> ids;
    QSet<QString> names;
    const QJsonArray list = root.value(QStringLiteral("anniversaries")).toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        std::variant<Anniversary, QString> entry = decodeOne(list.at(i));
        // Points into entry, so it is good only while entry holds an Anniversary; once a reason is
        // assigned below it must not be used, and the continue sees to that.
        const auto* anniversary = std::get_if<Anniversary>(&entry);
        // A repeat of an earlier entry's identifier or name is not kept.
        if (anniversary && (ids.contains(anniversary->id) || names.contains(anniversary->name)))
            entry = QStringLiteral("与前面的条目重名");
        if (const auto* reason = std::get_if<QString>(&entry)) {
            decoded.problems.append(QStringLiteral("第 %1 条：%2").arg(i + 1).arg(*reason));
            continue;
        }
        // Both inserts read through the pointer, so they come before the move. Only kept entries
        // are recorded: a refused one does not block a later entry of the same name.
        ids.insert(anniversary->id);
        names.insert(anniversary->name);
        decoded.anniversaries.push_back(std::get<Anniversary>(std::move(entry)));
    }
    return decoded;
}

} // namespace tembrel::AnniversaryFormat
