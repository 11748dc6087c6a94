#include "model/SolarTermFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace tembrel::SolarTermFile {

std::optional<QList<double>> decode(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    if (array.size() != termCount)
        return std::nullopt;
    QList<double> julianDays;
    julianDays.reserve(termCount);
    for (const QJsonValue& value : array) {
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            return std::nullopt;
        julianDays.push_back(value.toDouble());
    }
    return julianDays;
}

QByteArray encode(const QList<double>& julianDays) {
    QJsonArray array;
    for (double julianDay : julianDays)
        array.append(julianDay);
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace tembrel::SolarTermFile
