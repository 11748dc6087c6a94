#pragma once

#include "events/CalendarEvents.h"

#include <QString>

namespace tembrel::CalendarStatusText {

// Where a calendar stands, in one line for the settings window and the terminal, on the
// machine's clock: "2026-09-08 10:00 更新，4 个日程", "尚未取得", with "，正在刷新" while a
// refresh runs. The last error is shown on its own.
QString summary(const CalendarEvents::Status& status);

} // namespace tembrel::CalendarStatusText
