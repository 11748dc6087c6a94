#include "shell/TembrelMain.h"

#include "design/LatinFont.h"
#include "model/SystemLog.h"
#include "platform/DesktopSession.h"
#include "preferences/AppSettings.h"
#include "shell/AppDelegate.h"
#include "shell/SingleInstance.h"
#include "shell/TerminationSignals.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace tembrel::tembrelMain {

namespace {

// For measuring the start-up only: once the tray item is shown, print the peak resident
// memory and quit.
void quitAfterStartWhenMeasuring() {
    if (qEnvironmentVariableIsEmpty("TEMBREL_MEASURE_STARTUP"))
        return;
    QTimer::singleShot(0, [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("tray item shown; peak resident %ld KiB\n", long(usage.ru_maxrss));
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}

} // namespace

int main(int& argc, char** argv, const QStringList& command) {
    DesktopSession::chooseQtPlatform();
    QApplication application(argc, argv);
    DesktopSession::qtPlatformChosen();
    QApplication::setApplicationName(QStringLiteral("tembrel"));
    // A tray application: closing a window never ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance;
    switch (instance.claim(command)) {
    case SingleInstance::Outcome::handedOver:
        systemLog(QStringLiteral("[tembrel] 已有实例在运行，已转交给它"));
        return 0;
    case SingleInstance::Outcome::failed:
        return 1;
    case SingleInstance::Outcome::primary:
        break;
    }

    AppSettings::migrateLegacyDefaultsIfNeeded();
    LatinFont::registerBundledFace();
    const TerminationSignals signalsQuit;

    AppDelegate delegate;
    delegate.listenTo(instance);
    delegate.applicationDidFinishLaunching();
    // The first launch carries out its own command too: a hotkey works before the first start.
    if (!command.isEmpty())
        delegate.handleCommand(command);
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        systemLog(QStringLiteral("[tembrel] 系统托盘暂不可用，托盘出现后图标会自动显示"));
    quitAfterStartWhenMeasuring();
    return QApplication::exec();
}

} // namespace tembrel::tembrelMain
