#pragma once

#include "design/MenuBarStyle.h"
#include "settings/SettingsTile.h"
#include "settings/TrayItemPreview.h"

namespace tembrel {

class AppSettings;

// A tray style choice, previewing today's tray item in this style as this desktop's tray shows
// it: the day icon, with the date text beside it where the tray shows a label.
class SettingsStyleTile : public SettingsTile {
    Q_OBJECT

public:
    SettingsStyleTile(MenuBarStyle style, AppSettings& settings, QWidget* parent = nullptr);

    MenuBarStyle style() const { return m_style; }
    TraySample sample() const;
    QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter, const QRectF& tile, const SettingsColors& colors) override;

private:
    MenuBarStyle m_style;
    AppSettings& m_settings;
};

} // namespace tembrel
