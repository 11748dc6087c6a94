#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <compare>

namespace tembrel {

// Dotted version texts compared numerically ("1.10" is newer than "1.9"), each piece as a
// number of any length; missing trailing components count as zero, so "1.2" and "1.2.0" are
// the same version.
namespace UpdateVersion {

// less: a is older than b; greater: a is newer.
std::strong_ordering compare(QStringView a, QStringView b);
bool isNewer(QStringView a, QStringView than);

// One number per dot-separated piece, as its decimal digits without leading zeros ("0" for
// zero): the piece's leading run of numerals, or 0 when there is none or it holds a numeral
// other than an ASCII digit ("v2.1" gives ["0", "1"]).
QStringList components(QStringView text);

} // namespace UpdateVersion

} // namespace tembrel
