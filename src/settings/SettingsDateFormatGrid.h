#pragma once

#include <QList>
#include <QWidget>

namespace tembrel {

class AppSettings;
class SettingsDateFormatCell;

// The eight tray date formats as a two-column grid of tiles, in the order of the formats.
class SettingsDateFormatGrid : public QWidget {
    Q_OBJECT

public:
    explicit SettingsDateFormatGrid(AppSettings& settings, QWidget* parent = nullptr);

    const QList<SettingsDateFormatCell*>& cells() const { return m_cells; }

private:
    QList<SettingsDateFormatCell*> m_cells;
};

} // namespace tembrel
