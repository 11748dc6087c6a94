#pragma once

#include "model/Date.h"

#include <QJsonObject>
#include <QString>

namespace tembrel {

// What the terminal shows for one day, as JSON and as a readable line.
QJsonObject dayFactsJson(Date dayStart);
QString dayFactsLine(Date dayStart);

} // namespace tembrel
