#include "platform/DesktopSession.h"

#include "model/SystemLog.h"

#include <QGuiApplication>
#include <QtGlobal>

namespace tembrel::DesktopSession {

namespace {

const char* const platformVariable = "QT_QPA_PLATFORM";

// What chooseQtPlatform set, to be taken back once Qt has read it.
QByteArray& ourChoice() {
    static QByteArray choice;
    return choice;
}

bool hasXWayland() {
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

} // namespace

bool isAvailable() {
    // An explicit Qt platform (offscreen, vnc ...) brings its own display.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty(platformVariable);
}

bool isWayland() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland");
}

bool isSway() {
    return isWayland() && !qEnvironmentVariableIsEmpty("SWAYSOCK");
}

void chooseQtPlatform() {
    if (!qEnvironmentVariableIsEmpty(platformVariable) || !isWayland())
        return;
    // Said even for Wayland: Qt goes by XDG_SESSION_TYPE, which a session started by hand may
    // lack, and would then try X11 without a display.
    ourChoice() = hasXWayland() && !isSway() ? QByteArrayLiteral("xcb") : QByteArrayLiteral("wayland");
    qputenv(platformVariable, ourChoice());
}

void qtPlatformChosen() {
    if (!ourChoice().isEmpty() && qgetenv(platformVariable) == ourChoice())
        qunsetenv(platformVariable);
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) || isSway())
        return;
    const QString reason = ourChoice().isEmpty() ? QStringLiteral("QT_QPA_PLATFORM 指定了 Wayland")
                                                 : QStringLiteral("会话没有 XWayland");
    systemLog(QStringLiteral("[tembrel] %1，合成器也不是 sway：Wayland 不让程序摆放自己的窗口，面板按托盘"
                             "宿主给的位置、没有时按指针所在屏幕的右上角请求，实际位置由合成器决定，"
                             "不一定在托盘图标旁（有 XWayland 时面板出现在图标旁）")
                  .arg(reason));
}

bool tracksPointerEverywhere() {
    return QGuiApplication::platformName() == QLatin1String("xcb") && !isWayland();
}

} // namespace tembrel::DesktopSession
