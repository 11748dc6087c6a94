#pragma once

namespace tembrel::XdgEnvironment {

// The XDG base-directory rules call relative paths invalid, yet the libraries take them and
// would put files in the current folder. This removes them from the environment: a relative
// XDG_CACHE_HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_STATE_HOME or XDG_RUNTIME_DIR is unset
// (its default applies), relative entries of XDG_DATA_DIRS and XDG_CONFIG_DIRS are dropped.
// One log line per variable changed. Call first thing in main, before any thread starts.
void ignoreRelativePaths();

} // namespace tembrel::XdgEnvironment
