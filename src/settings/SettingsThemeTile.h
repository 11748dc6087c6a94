#pragma once

#include "preferences/AppThemeMode.h"
#include "settings/GlyphOverTitle.h"
#include "settings/SettingsTile.h"

namespace tembrel {

class AppSettings;

// A theme choice: its icon over its name, in the accent when chosen.
class SettingsThemeTile : public SettingsTile {
    Q_OBJECT

public:
    SettingsThemeTile(AppThemeMode mode, AppSettings& settings, QWidget* parent = nullptr);

    AppThemeMode mode() const { return m_mode; }
    QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter, const QRectF& tile, const SettingsColors& colors) override;

private:
    GlyphOverTitle label() const;

    AppThemeMode m_mode;
};

} // namespace tembrel
