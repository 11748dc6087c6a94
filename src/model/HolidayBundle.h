#pragma once

#include "model/HolidayPayload.h"

#include <QString>
#include <optional>
#include <vector>

namespace tembrel {

// The documents of the holiday dataset compiled into the program (resources/holiday-cn), so that
// the first start and a machine without network still show the published years.
namespace HolidayBundle {

// The years with a bundled file, ascending.
const std::vector<int>& years();
// The year's bundled document, decoded at its first use and kept (about 80 µs a year, so a
// command that shows one year does not pay for all). Nothing when the year has no file, or with
// one log line when its file does not decode under its year.
std::optional<HolidayPayload> document(int year);
// One bundled file, "<year>.json": its document when it decodes and states that year, else
// nothing with the reason in *error.
std::optional<HolidayPayload> readDocument(const QString& path, QString* error);

} // namespace HolidayBundle

} // namespace tembrel
