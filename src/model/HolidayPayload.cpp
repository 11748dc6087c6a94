/*
 * Turns holiday documents from JSON into HolidayPayload and back. decode checks from the outside
 * in: syntax, top-level object, year, the days array, then each day in order. It stops at the
 * first failure, whose reason goes to *error. encode writes the same keys that decode reads.
 */
#include "model/HolidayPayload.h"

#include "model/CalendarDateRange.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace tembrel {

namespace {

// The prefix tells where the key belongs and is empty for top-level keys. A bad name in the fourth
// day reads: days[3]: "name" is missing or not a string.
QString wrongKey(const QString& where, const char* key, const char* type) {
    return QStringLiteral("%1\"%2\" is missing or not %3")
        .arg(where, QLatin1String(key), QLatin1String(type));
}

// Characters that would let a name steer a terminal or reorder the text around it: C0 and C1
// controls (ESC starts a terminal sequence, U+009B is a one-character CSI), the line and
// paragraph separators, and the bidirectional marks, embeddings, overrides and isolates.
bool isUnsafeInName(char16_t c) {
    // All these characters fit in one UTF-16 unit, so testing unit by unit is enough and surrogate
    // pairs pass through whole.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f || c == 0x2028 ||
           c == 0x2029 || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

QString cleanName(QString name) {
    name.removeIf([](QChar c) { return isUnsafeInName(c.unicode()); });
    return name;
}

std::optional<HolidayDay> decodeDay(const QJsonValue& value, qsizetype index, QString* error) {
    const QString where = QStringLiteral("days[%1]: ").arg(index);
    if (!value.isObject()) {
        *error = where + QStringLiteral("not an object");
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value(QLatin1String("name"));
    const QJsonValue date = object.value(QLatin1String("date"));
    const QJsonValue isOffDay = object.value(QLatin1String("isOffDay"));
    // A missing key gives an undefined value, which fails the type test just as a wrong type does,
    // so one message covers both. The chain reports only the first key that fails.
    if (!name.isString())
        *error = wrongKey(where, "name", "a string");
    else if (!date.isString())
        *error = wrongKey(where, "date", "a string");
    else if (!isOffDay.isBool())
        *error = wrongKey(where, "isOffDay", "a boolean");
    else
        return HolidayDay{cleanName(name.toString()), date.toString(), isOffDay.toBool()};
    return std::nullopt;
}

std::optional<int> decodeYear(const QJsonValue& value, QString* error) {
    const double year = value.toDouble(std::nan(""));
    // JSON numbers arrive as doubles: 2026.0 passes as an integer, 2026.5 does not.
    if (!value.isDouble() || std::floor(year) != year) {
        *error = wrongKey(QString(), "year", "an integer");
        return std::nullopt;
    }
    // The range is tested while the value is still a double, because converting one that does not
    // fit in an int is undefined. A year of 1e20 ends here, before the cast below.
    if (year < CalendarDateRange::minYear || year > CalendarDateRange::maxYear) {
        *error = QStringLiteral("\"year\" %1 is outside %2...%3")
                     .arg(year, 0, 'f', 0)
                     .arg(CalendarDateRange::minYear)
                     .arg(CalendarDateRange::maxYear);
        return std::nullopt;
    }
    return int(year);
}

} // namespace

std::optional<HolidayPayload> HolidayPayload::decode(const QByteArray& json, QString* error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
        return std::nullopt;
    }
    // An array at the top level is valid JSON and parses without error, so it has to be refused
    // separately.
    if (!document.isObject()) {
        *error = QStringLiteral("the document is not a JSON object");
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const auto year = decodeYear(object.value(QLatin1String("year")), error);
    if (!year)
        return std::nullopt;
    const QJsonValue days = object.value(QLatin1String("days"));
    if (!days.isArray()) {
        *error = wrongKey(QString(), "days", "an array");
        return std::nullopt;
    }
    HolidayPayload payload{*year, {}};
    const QJsonArray array = days.toArray();
    payload.days.reserve(std::size_t(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        const auto day = decodeDay(array.at(i), i, error);
        // One bad day drops the days already collected: if days[7] fails, the first seven are
        // discarded and decodeDay's reason stands in *error.
        if (!day)
            return std::nullopt;
        payload.days.push_back(*day);
    }
    return payload;
}

// A year without days is written with an empty array, which decode accepts, so a placeholder year
// survives the round trip.
QByteArray HolidayPayload::encode() const {
    QJsonArray array;
    for (const HolidayDay& day : days) {
        array.append(QJsonObject{{QStringLiteral("name"), day.name},
                                 {QStringLiteral("date"), day.date},
                                 {QStringLiteral("isOffDay"), day.isOffDay}});
    }
    const QJsonObject object{{QStringLiteral("year"), year}, {QStringLiteral("days"), array}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace tembrel
