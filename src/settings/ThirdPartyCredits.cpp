/*
 * Holds the fixed tables of credited software and data and reads the matching notices from the
 * resources compiled into the program. A credit's licenceFiles entries are the names licenceText
 * expects, so a table entry and its resource file have to change together.
 */
#include "settings/ThirdPartyCredits.h"

#include <QFile>

namespace tembrel {

namespace {

// A file that cannot be opened gives an empty string, which callers cannot tell from an empty
// file.
QString resourceText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

QString ThirdPartyCredit::creditText() const {
    // Barlow becomes "Barlow (SIL OFL 1.1)", while VSOP87D, with no licence, stays a bare name.
    return licence.isEmpty() ? name : name + QStringLiteral(" (") + licence + QLatin1Char(')');
}

const QList<ThirdPartyCredit>& softwareCredits() {
    // Built on the first call and kept until exit, so callers may hold the reference.
    static const QList<ThirdPartyCredit> credits{
        {QStringLiteral("Qt 6"),
         QStringLiteral("LGPL-3.0"),
         {QStringLiteral("LGPL-3.0.txt"), QStringLiteral("GPL-3.0.txt")}},
        {QStringLiteral("ICU"), QStringLiteral("Unicode"), {QStringLiteral("ICU.txt")}},
        {QStringLiteral("libxcb"), QStringLiteral("MIT"), {QStringLiteral("libxcb-MIT.txt")}},
        {QStringLiteral("libical"), QStringLiteral("MPL-2.0"), {QStringLiteral("MPL-2.0.txt")}},
        {QStringLiteral("Barlow"), QStringLiteral("SIL OFL 1.1"), {QStringLiteral("Barlow-OFL-1.1.txt")}},
        {QStringLiteral("Lucide"), QStringLiteral("ISC"), {QStringLiteral("Lucide-ISC.txt")}},
    };
    return credits;
}

const QList<ThirdPartyCredit>& dataCredits() {
    static const QList<ThirdPartyCredit> credits{
        {QStringLiteral("holiday-cn"), QStringLiteral("MIT"), {QStringLiteral("holiday-cn-MIT.txt")}},
        {QStringLiteral("Hong Kong Observatory"), QString(), {}},
        {QStringLiteral("VSOP87D"), QString(), {}},
    };
    return credits;
}

QString thirdPartyNotices() {
    return resourceText(QStringLiteral(":/notices/THIRD_PARTY_NOTICES"));
}

QString licenceText(const QString& file) {
    return resourceText(QStringLiteral(":/licenses/") + file);
}

} // namespace tembrel
