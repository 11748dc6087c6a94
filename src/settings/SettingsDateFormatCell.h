#pragma once

#include "preferences/MenuBarDateFormat.h"
#include "settings/SettingsTile.h"

namespace tembrel {

class AppSettings;

// One tile of the date-format grid: the current moment in its format, accent-tinted when it
// is the format the tray shows.
class SettingsDateFormatCell : public SettingsTile {
    Q_OBJECT

public:
    SettingsDateFormatCell(MenuBarDateFormat format, AppSettings& settings, QWidget* parent = nullptr);

    MenuBarDateFormat format() const { return m_format; }
    QString spokenName() const override { return m_format.sampleText(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintContent(QPainter& painter, const QRectF& tile, const SettingsColors& colors) override;

private:
    MenuBarDateFormat m_format;
};

} // namespace tembrel
