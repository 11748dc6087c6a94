#pragma once

namespace tembrel::SystemCalendarLauncher {

// Starts the desktop's calendar application, detached from us. False, with a log line naming
// what was looked for, when there is none (or none would start).
bool open();

} // namespace tembrel::SystemCalendarLauncher
