#pragma once

#include "model/HolidayPayload.h"

#include <QString>
#include <optional>
#include <vector>

namespace tembrel {

// The documents of the holiday dataset compiled into the program (resources/holiday-cn), so that
// the first start and a machine without network still show the published years.
namespace HolidayBundle {

// Every bundled document that decodes under the year its file is named after, in year order;
// decoded once per process. A file that does not is left out with one log line.
const std::vector<HolidayPayload>& documents();
// One bundled file, "<year>.json": its document when it decodes and states that year, else
// nothing with the reason in *error.
std::optional<HolidayPayload> readDocument(const QString& path, QString* error);

} // namespace HolidayBundle

} // namespace tembrel
