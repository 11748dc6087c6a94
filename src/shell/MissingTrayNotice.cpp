/*
 * Logs the missing tray on each call, then asks for the desktop notice unless the stored flag
 * reads as true. The flag is written in the answer callback, not at the request, so a notice that
 * was not shown leaves it unset.
 */
#include "shell/MissingTrayNotice.h"

#include "model/SystemLog.h"
#include "preferences/AppSettings.h"

namespace tembrel::MissingTrayNotice {

DesktopNotice notice() {
    return {
        .summary = QStringLiteral("tembrel 没有找到系统托盘"),
        .body =
            QStringLiteral("这个桌面没有可以放 tembrel 图标的系统托盘，所以日历面板在启动时直接打开。"
                           "要在顶栏看到今天的日期，请启用 AppIndicator 扩展（GNOME 的“AppIndicator and "
                           "KStatusNotifierItem Support”），然后重新登录；或者在系统设置的键盘快捷键里为命令 "
                           "“tembrel --toggle”绑定一个按键，用它打开和关上面板。"),
        .appIcon = {},
    };
}

void announce(DesktopNotifications* notifications) {
    systemLog(QStringLiteral("[tembrel] 桌面没有系统托盘（没有 StatusNotifierItem 宿主，也没有 XEmbed "
                             "托盘），面板在启动时打开"));
    // A value without a boolean reading counts as not yet shown.
    if (!notifications ||
        AppSettings::booleanReading(AppSettings::openStandardStore()->value(shownKey)).value_or(false))
        return;
    // Said again at the next start when no notification service took it.
    notifications->show(notice(), [](bool shown) {
        if (!shown)
            return;
        // Opened anew because the callback captures nothing and so may outlive the call to
        // announce().
        const auto store = AppSettings::openStandardStore();
        store->setValue(shownKey, true);
        store->sync();
    });
}

} // namespace tembrel::MissingTrayNotice
