#pragma once

#include "design/ColorScheme.h"

#include <QMenu>

namespace tembrel {

// The tray's context menu, in the application's theme (light, dark, or the desktop's) rather
// than the desktop's palette, so it matches the panel and the settings window. A menu that
// belongs to no window never sees its actions' shortcuts fire (Qt matches them through the
// menu's parent), so while it is open it looks the pressed keys up among its actions itself.
class TrayMenu : public QMenu {
    Q_OBJECT

public:
    explicit TrayMenu(QWidget* parent = nullptr);

    static QPalette menuPalette(ColorScheme scheme);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
};

} // namespace tembrel
