// Checks the bundled holiday documents with the program's own decoder: every file in the folder
// decodes, states the year of its name, holds each date once as a real "yyyy-MM-dd" day of that
// year or the end of the one before, names every day, and is exactly what the program compiled in.
// Usage: check-holiday-bundle FOLDER; prints one line per fault and exits 1 on any.
#include "model/HolidayBundle.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QSet>
#include <QTextStream>

using namespace tembrel;

namespace {

QStringList faultsOf(const HolidayPayload& document) {
    QStringList faults;
    QSet<QString> seen;
    for (const HolidayDay& day : document.days) {
        const QDate date = QDate::fromString(day.date, Qt::ISODate);
        if (!date.isValid() || date.toString(Qt::ISODate) != day.date)
            faults << QStringLiteral("\"%1\" is not a yyyy-MM-dd day").arg(day.date);
        else if (date.year() != document.year && date.year() != document.year - 1)
            faults << QStringLiteral("%1 is outside %2 and the year before").arg(day.date).arg(document.year);
        if (day.name.isEmpty())
            faults << QStringLiteral("%1 has no name").arg(day.date);
        if (seen.contains(day.date))
            faults << QStringLiteral("%1 appears twice").arg(day.date);
        seen.insert(day.date);
    }
    return faults;
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    if (application.arguments().size() != 2) {
        err << "usage: check-holiday-bundle FOLDER\n";
        return 2;
    }
    const QDir folder(application.arguments().at(1));
    const QStringList names = folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    std::vector<HolidayPayload> onDisk;
    int faults = 0;
    for (const QString& name : names) {
        QString error;
        std::optional<HolidayPayload> document = HolidayBundle::readDocument(folder.filePath(name), &error);
        const QStringList problems = document ? faultsOf(*document) : QStringList{error};
        for (const QString& problem : problems)
            err << name << ": " << problem << '\n';
        faults += int(problems.size());
        if (document)
            onDisk.push_back(std::move(*document));
    }
    if (names.isEmpty()) {
        err << folder.path() << ": no documents\n";
        ++faults;
    }
    std::vector<HolidayPayload> compiledIn;
    for (int year : HolidayBundle::years()) {
        if (auto document = HolidayBundle::document(year))
            compiledIn.push_back(std::move(*document));
    }
    if (onDisk != compiledIn) {
        err << "the documents compiled into the program differ from " << folder.path()
            << " (rebuild, or list the files in src/model/CMakeLists.txt)\n";
        ++faults;
    }
    return faults == 0 ? 0 : 1;
}
