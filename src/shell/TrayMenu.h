#pragma once

#include <QMenu>

namespace tembrel {

// The tray's context menu. A menu that belongs to no window never sees its actions'
// shortcuts fire (Qt matches them through the menu's parent), so while it is open it
// looks the pressed keys up among its actions itself.
class TrayMenu : public QMenu {
    Q_OBJECT

public:
    using QMenu::QMenu;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tembrel
