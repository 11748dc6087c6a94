#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <compare>

namespace tembrel {

// Dotted version texts compared numerically ("1.10" is newer than "1.9"); missing trailing
// components count as zero, so "1.2" and "1.2.0" are the same version.
namespace UpdateVersion {

// less: a is older than b; greater: a is newer.
std::strong_ordering compare(QStringView a, QStringView b);
bool isNewer(QStringView a, QStringView than);

// One non-negative number per dot-separated piece: its leading digits, or 0 when there are
// none or they do not read as a 64-bit decimal ("v2.1" gives [0, 1]).
QList<qint64> components(QStringView text);

} // namespace UpdateVersion

} // namespace tembrel
