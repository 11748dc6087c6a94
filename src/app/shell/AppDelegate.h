#pragma once

#include "app/shell/StatusItem.h"

#include <QMenu>
#include <QObject>
#include <QTimer>
#include <memory>

namespace tembrel {

// Wires the shell together at launch: the tray item, its redraws on every settings change
// and on the 60-second tick, and its context menu.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    // The tray tick: the date rolls over within this long after China's midnight.
    static constexpr int menuBarTickMsecs = 60'000;

    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    // Redraws the tray item from the settings and the current moment.
    void updateStatusBar();
    void makeContextMenu(QMenu& menu);

    StatusItem* statusItem() const { return m_statusItem.get(); }

private:
    void quitApp();

    std::unique_ptr<StatusItem> m_statusItem;
    QTimer m_timer;
};

} // namespace tembrel
