#pragma once

#include "model/HolidayDownloader.h"

#include <QTextStream>
#include <QUrl>
#include <memory>

namespace tembrel {

// The command line's network side. QtNetwork and the libraries it brings would take a third of
// every command's start-up, so what needs them lives in the private module "online" (built from
// src/online), which a command loads the first time it needs the network.
struct OnlineFunctions {
    // A downloader that lives on the calling thread, whose event loop must run for it.
    std::shared_ptr<HolidayDownloader> (*makeHolidayDownloader)();
    // One update check against feed (the build's own feed when empty), printed as text or JSON
    // (see tembrel update-check); returns the exit status.
    int (*checkForUpdate)(const QUrl& feed, bool json, QTextStream& out);
};

// What the module exports: a function of this name returning its functions.
inline constexpr char onlineModuleName[] = "online";
inline constexpr char onlineModuleSymbol[] = "tembrel_online_functions";
using OnlineModuleEntry = const OnlineFunctions* (*)();

// The loaded module's functions; nullptr after a log line when it cannot be loaded.
const OnlineFunctions* onlineFunctions();

} // namespace tembrel
