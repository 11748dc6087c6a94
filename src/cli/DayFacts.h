#pragma once

#include "anniversaries/Anniversary.h"
#include "model/Date.h"

#include <QJsonObject>
#include <QString>
#include <vector>

namespace tembrel {

// What the terminal shows for one day, as JSON and as a readable line, with the day's
// anniversaries from the list.
QJsonObject dayFactsJson(Date dayStart, const std::vector<Anniversary>& anniversaries = {});
QString dayFactsLine(Date dayStart, const std::vector<Anniversary>& anniversaries = {});

} // namespace tembrel
