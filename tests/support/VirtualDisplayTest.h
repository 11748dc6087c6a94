#pragma once

#include "PrivateBus.h"
#include "VirtualDisplay.h"

#include <QApplication>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <cstdio>

// Tests that drive real windows on a private X server with real input (XTEST through xdotool).
namespace tembrel::test {

// Runs xdotool with the arguments; true when it finished and succeeded.
inline bool xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The xdotool words that move the pointer to a global point.
inline QStringList mouseMoveTo(QPoint global) {
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

// Runs the test object `T` in an application on a private Xvfb with a private session bus, as in
// a desktop session (Qt's X11 platform asks the bus for accessibility and a tray host); skips (and
// passes) when xdotool or Xvfb is missing. `what` names what goes untested then.
template <typename T> int runOnVirtualDisplay(int argc, char** argv, const char* what) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        std::printf("SKIP: xdotool is not available; %s is not driven on X11\n", what);
        return 0;
    }
    VirtualDisplay display;
    if (display.name().isEmpty()) {
        std::printf("SKIP: Xvfb is not available; %s is not driven on X11\n", what);
        return 0;
    }
    const PrivateBus bus("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DISPLAY", display.name());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    T test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace tembrel::test
