#pragma once

#include "anniversaries/Anniversary.h"

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>
#include <vector>

namespace tembrel {

// The JSON document of the anniversary list:
//   {"version": 1, "anniversaries": [{"id": "…", "name": "妈妈生日", "kind": "birthday",
//     "calendar": "lunar", "month": 8, "day": 15, "leapMonth": false, "keepsLeapMonth": true,
//     "year": 1966, "age": "completed", "remindDaysBefore": [0, 3], "remindAt": "09:00"}]}
// "kind", "leapMonth", "keepsLeapMonth", "year", "age" and the reminders may be left out.
namespace AnniversaryFormat {

inline constexpr int currentVersion = 1;

QByteArray encode(const std::vector<Anniversary>& anniversaries);
// One entry of the list as the document holds it.
QJsonObject toJson(const Anniversary& anniversary);

struct Decoded {
    std::vector<Anniversary> anniversaries; // every entry that could be read
    QStringList problems;                   // what could not be read; empty when all could
    bool newerVersion = false;              // written by a later tembrel: nothing was read
};
Decoded decode(const QByteArray& document);

} // namespace AnniversaryFormat

} // namespace tembrel
