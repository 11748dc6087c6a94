/*
 * Creates one tile for each date format and fills a grid with them row by row, keeping the same
 * order in the list of cells; the grid is the tiles' parent and so deletes them.
 */
#include "settings/SettingsDateFormatGrid.h"

#include "design/SettingsChrome.h"
#include "settings/SettingsDateFormatCell.h"

#include <QGridLayout>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

SettingsDateFormatGrid::SettingsDateFormatGrid(AppSettings& settings, QWidget* parent) : QWidget(parent) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(Chrome::gridSpacing));
    int index = 0;
    for (const MenuBarDateFormat format : MenuBarDateFormat::allCases()) {
        auto* cell = new SettingsDateFormatCell(format, settings, this);
        m_cells.append(cell);
        // With two columns, index 3 lands in row 1, column 1.
        layout->addWidget(cell, index / Chrome::gridColumnCount, index % Chrome::gridColumnCount);
        ++index;
    }
    for (int column = 0; column < Chrome::gridColumnCount; ++column) {
        layout->setColumnStretch(column, 1);
    }
}

} // namespace tembrel
