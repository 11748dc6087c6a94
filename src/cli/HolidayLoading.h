#pragma once

namespace tembrel {

// Brings the shared service's holiday table up to date before a command prints: the cached
// years, then (unless offline) the downloads of stale years, waited for within their time-outs.
// The network libraries are loaded only when a year is stale.
void loadHolidays(bool offline);

} // namespace tembrel
