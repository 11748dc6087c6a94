/*
 * Writes a year's term list as JSON and reads it back only after checks that run from cheap to
 * costly: shape and type, then spacing, then three entries against fresh computations. The spacing
 * test covers the entries that are not recomputed, while the recomputation ties the list to the
 * requested year, which spacing alone cannot do.
 */
#include "model/SolarTermFile.h"

#include "model/YearTermJulianDays.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <array>
#include <cmath>

namespace tembrel::SolarTermFile {

namespace {

constexpr double secondInDays = 1.0 / 86400;
// The Sun takes 14.71 to 15.74 days for 15° of longitude (1901–2099).
constexpr double shortestStep = 14.6;
constexpr double longestStep = 15.85;
// The third differences of the instants stay below 0.051 days over 1901–2099: the Sun's speed
// changes smoothly. One entry moved by an hour or more breaks this bound.
constexpr double largestThirdDifference = 0.08;
// Entries 0, 15 and 30 of the 31.
constexpr std::array<int, 3> recomputedIndices{0, int(termCount / 2), int(termCount - 1)};

// Differences the list in place: 31 entries become 30 steps, then 29 and 28 values. An entry off
// by e changes third differences by up to 3e, so an hour (0.042 days) adds up to 0.125, above the
// bound. The negated comparisons make a NaN fail.
std::optional<QString> unlikeTheSun(const QList<double>& days) {
    QList<double> differences = days;
    for (int order = 1; order <= 3; ++order) {
        // Must run forwards: entry i + 1 has to hold its old value when entry i is computed.
        for (qsizetype i = 0; i + 1 < differences.size(); ++i)
            differences[i] = differences[i + 1] - differences[i];
        differences.removeLast();
        for (qsizetype i = 0; i < differences.size(); ++i) {
            const double d = differences[i];
            if (order == 1 && !(d >= shortestStep && d <= longestStep))
                return QStringLiteral("step %1 is %2 days").arg(i).arg(d);
            if (order == 3 && !(std::fabs(d) <= largestThirdDifference))
                return QStringLiteral("entries %1 to %2 do not follow the Sun").arg(i).arg(i + 3);
        }
    }
    return std::nullopt;
}

} // namespace

// The error pointer must not be null, since each failure writes through it; on success it is left
// untouched.
std::optional<QList<double>> decode(const QByteArray& json, int year, QString* error) {
    const auto notAList = [error] {
        *error = QStringLiteral("not a list of %1 numbers").arg(termCount);
        return std::nullopt;
    };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray() ||
        document.array().size() != termCount)
        return notAList();
    QList<double> julianDays;
    julianDays.reserve(termCount);
    for (const QJsonValue& value : document.array()) {
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            return notAList();
        julianDays.push_back(value.toDouble());
    }
    if (const auto reason = unlikeTheSun(julianDays)) {
        *error = *reason;
        return std::nullopt;
    }
    for (int index : recomputedIndices) {
        const double computed = yearTermJulianDay(year, index);
        if (!(std::fabs(julianDays[index] - computed) <= secondInDays)) {
            *error = QStringLiteral("entry %1 is not the computed instant").arg(index);
            return std::nullopt;
        }
    }
    return julianDays;
}

// Checks neither length nor values; that is left to decode.
QByteArray encode(const QList<double>& julianDays) {
    QJsonArray array;
    for (double julianDay : julianDays)
        array.append(julianDay);
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace tembrel::SolarTermFile
