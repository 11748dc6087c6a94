// The entry point of the tray module (see shell/TrayModule.h), the one symbol it exports.
#include "platform/DesktopSession.h"
#include "shell/TembrelMain.h"
#include "shell/TrayModule.h"

extern "C" const tembrel::TrayModule* tembrel_tray_module() {
    static constexpr tembrel::TrayModule module{tembrel::DesktopSession::isAvailable,
                                                tembrel::tembrelMain::main};
    return &module;
}
