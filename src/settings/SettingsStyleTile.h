#pragma once

#include "design/MenuBarStyle.h"
#include "settings/SettingsTile.h"

namespace tembrel {

class AppSettings;

// A tray style choice, previewing today's date in the chosen format and this style.
class SettingsStyleTile : public SettingsTile {
    Q_OBJECT

public:
    SettingsStyleTile(MenuBarStyle style, AppSettings& settings, QWidget* parent = nullptr);

    MenuBarStyle style() const { return m_style; }
    // Today's date in the chosen format, without the weekday.
    QString sampleText() const;
    QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter, const QRectF& tile, const SettingsColors& colors) override;

private:
    MenuBarStyle m_style;
    AppSettings& m_settings;
};

} // namespace tembrel
