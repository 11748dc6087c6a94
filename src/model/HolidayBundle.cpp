/*
 * Finds and decodes the holiday documents in a Qt resource folder. years() lists the folder once,
 * and document() checks a year against that list, decodes its file through readDocument and keeps
 * the outcome, failures included, in a map behind a mutex.
 */
#include "model/HolidayBundle.h"

#include "model/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <mutex>

namespace tembrel::HolidayBundle {

namespace {

const QString folder = QStringLiteral(":/holiday-cn");

QString fileName(int year) {
    return QString::number(year) + QStringLiteral(".json");
}

} // namespace

std::optional<HolidayPayload> readDocument(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    auto document = HolidayPayload::decode(file.readAll(), error);
    // Compared as text with the file's name, so a 2025.json that states 2026 is refused although
    // it decodes.
    if (document && QString::number(document->year) + QStringLiteral(".json") != QFileInfo(path).fileName()) {
        *error = QStringLiteral("states the year %1").arg(document->year);
        return std::nullopt;
    }
    return document;
}

const std::vector<int>& years() {
    static const std::vector<int> bundled = [] {
        std::vector<int> found;
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files)) {
            bool isNumber = false;
            const int year = name.chopped(5).toInt(&isNumber);
            // The name must be the one fileName would build: "02025.json" also parses to 2025, but
            // document() would then look for "2025.json".
            if (isNumber && fileName(year) == name)
                found.push_back(year);
        }
        std::sort(found.begin(), found.end());
        return found;
    }();
    return bundled;
}

std::optional<HolidayPayload> document(int year) {
    static std::mutex mutex;
    static std::map<int, std::optional<HolidayPayload>> decoded;
    // The search relies on the order years() sorts into. Years without a file return here and
    // never enter the map.
    if (!std::binary_search(years().begin(), years().end(), year))
        return std::nullopt;
    {
        std::lock_guard lock(mutex);
        if (const auto found = decoded.find(year); found != decoded.end())
            return found->second;
    }
    // Decoded outside the lock; a thread that raced here decoded the same.
    QString error;
    auto read = readDocument(QDir(folder).filePath(fileName(year)), &error);
    std::lock_guard lock(mutex);
    // If another thread has stored the year meanwhile, its entry stays. Only the thread that
    // inserted logs, so a bad file gives one line.
    const auto [entry, inserted] = decoded.try_emplace(year, std::move(read));
    if (inserted && !entry->second)
        systemLog(QStringLiteral("[HolidayBundle] %1 left out: %2").arg(fileName(year), error));
    return entry->second;
}

} // namespace tembrel::HolidayBundle
