#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tembrel {

// What tembrel links, ships or is built from, as the About pane credits it and the licences
// window shows it. THIRD_PARTY_NOTICES heads a section with each name; the licence files lie in
// resources/licenses, compiled in under :/licenses/ and installed to share/doc/tembrel/licenses.
struct ThirdPartyCredit {
    QString name;
    QString licence;          // short: "LGPL-3.0"; empty for data used under its publisher's terms
    QStringList licenceFiles; // of resources/licenses, in the order to read them

    // "Qt 6 (LGPL-3.0)".
    QString creditText() const;
};

// The libraries and the font and icons, in the order the About pane names them.
const QList<ThirdPartyCredit>& softwareCredits();
// The data sets the calendar comes from.
const QList<ThirdPartyCredit>& dataCredits();

// THIRD_PARTY_NOTICES as compiled in.
QString thirdPartyNotices();
// A licence file as compiled in; empty when there is no such file.
QString licenceText(const QString& file);

} // namespace tembrel
