#include "model/HolidayBundle.h"

#include "model/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tembrel::HolidayBundle {

namespace {

std::vector<HolidayPayload> decodeAll() {
    std::vector<HolidayPayload> documents;
    const QDir folder(QStringLiteral(":/holiday-cn"));
    // Named "<year>.json": sorted by name is sorted by year.
    for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QString error;
        if (auto document = readDocument(folder.filePath(name), &error))
            documents.push_back(std::move(*document));
        else
            systemLog(QStringLiteral("[HolidayBundle] %1 left out: %2").arg(name, error));
    }
    return documents;
}

} // namespace

std::optional<HolidayPayload> readDocument(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    auto document = HolidayPayload::decode(file.readAll(), error);
    if (document && QString::number(document->year) + QStringLiteral(".json") != QFileInfo(path).fileName()) {
        *error = QStringLiteral("states the year %1").arg(document->year);
        return std::nullopt;
    }
    return document;
}

const std::vector<HolidayPayload>& documents() {
    static const std::vector<HolidayPayload> bundled = decodeAll();
    return bundled;
}

} // namespace tembrel::HolidayBundle
