#pragma once

#include <QStringList>

namespace tembrel {

// The tray application as the executable reaches it: it lives in the private module "tray"
// (the shell and every GUI layer), loaded only when the tray starts, so that terminal commands
// never map the GUI libraries.
struct TrayModule {
    // Whether there is a display for the tray to show on.
    bool (*desktopAvailable)();
    // The application until it quits (see tembrelMain::main); returns its exit status.
    int (*run)(int& argc, char** argv, const QStringList& command);
};

// What the module exports: a function of this name returning its entry points.
inline constexpr char trayModuleName[] = "tray";
inline constexpr char trayModuleSymbol[] = "tembrel_tray_module";
using TrayModuleEntry = const TrayModule* (*)();

} // namespace tembrel
