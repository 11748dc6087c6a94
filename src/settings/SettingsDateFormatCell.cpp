/*
 * A tile that shows a sample of one date format and stands for that format in the settings. It
 * hands SettingsTile two callbacks, one that tells whether its format is the current one and one
 * that stores it, so the choice itself lives in the settings and not in the cell.
 */
#include "settings/SettingsDateFormatCell.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "preferences/AppSettings.h"
#include "settings/SettingsTextFit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr int minimumCellWidth = 10;

QFont cellFont() {
    return Typography::global.app(Chrome::gridFontSize);
}

} // namespace

// The callbacks copy the format but refer to the settings, which must outlive the cell.
SettingsDateFormatCell::SettingsDateFormatCell(MenuBarDateFormat format, AppSettings& settings,
                                               QWidget* parent)
    : SettingsTile([&settings, format] { return settings.dateFormat() == format; },
                   [&settings, format] { settings.setDateFormat(format); }, parent),
      m_format(format) {
    // Both columns share the width equally, whatever the samples' lengths.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize SettingsDateFormatCell::sizeHint() const {
    const QFontMetricsF metrics(cellFont());
    return QSizeF(std::ceil(metrics.horizontalAdvance(m_format.sampleText()) + 2 * Chrome::cellPaddingH),
                  std::ceil(metrics.height() + 2 * Chrome::cellPaddingV))
        .toSize();
}

// The full height is kept, but the width may fall far below the sample's, as paintContent() fits
// the text to what it gets.
QSize SettingsDateFormatCell::minimumSizeHint() const {
    return {minimumCellWidth, sizeHint().height()};
}

void SettingsDateFormatCell::paintContent(QPainter& painter, const QRectF& tile,
                                          const SettingsColors& colors) {
    // The same padding that sizeHint() adds, so at the hinted height one line fits exactly.
    const QRectF textBox = tile.adjusted(Chrome::cellPaddingH, Chrome::cellPaddingV, -Chrome::cellPaddingH,
                                         -Chrome::cellPaddingV);
    const FittedText fitted = fitText(m_format.sampleText(), cellFont(), textBox.width());
    painter.setFont(fitted.font);
    painter.setPen(isSelected() ? colors.accent : colors.textPrimary);
    painter.drawText(textBox, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, fitted.text);
}

} // namespace tembrel
