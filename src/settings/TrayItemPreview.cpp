/*
 * Draws a sample of the tray item and supplies a caption on where the chosen date format appears.
 * The widget builds a fresh TraySample from the settings and the tray's display mode for each size
 * hint and each paint, so neither works from a stored copy. Measuring and painting share one font
 * and the same icon and gap widths, and both take an empty label to mean the icon alone.
 */
#include "settings/TrayItemPreview.h"

#include "design/SettingsChrome.h"
#include "design/TrayDayIcon.h"
#include "design/Typography.h"
#include "model/Date.h"
#include "preferences/AppSettings.h"
#include "settings/SettingsColors.h"
#include "settings/SettingsTextFit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

// The size most tray panels give an icon.
constexpr qreal iconSide = 22;
constexpr qreal iconLabelSpacing = 5;

QFont previewFont() {
    return Typography::global.app(Chrome::gridFontSize);
}

} // namespace

TraySample TraySample::today(const AppSettings& settings, MenuBarStyle style, TrayDisplay display) {
    const Date now = Date::now();
    // Day and text come from a single clock reading, so they cannot fall on different sides of
    // midnight.
    return {now.day(), style, display == TrayDisplay::iconOnly ? QString() : settings.menuBarText(now)};
}

QSizeF TraySample::size(const QFont& font) const {
    if (label.isEmpty()) {
        return {iconSide, iconSide};
    }
    const QFontMetricsF metrics(font);
    // A label 60 wide gives 22 + 5 + 60 = 87.
    return {iconSide + iconLabelSpacing + metrics.horizontalAdvance(label),
            std::max(iconSide, metrics.height())};
}

void TraySample::paint(QPainter& painter, const QRectF& bounds, const QFont& font, const QColor& ink) const {
    const qreal labelRoom = bounds.width() - iconSide - iconLabelSpacing;
    // Bounds narrower than 27 would leave negative room, hence the floor at 0.
    const FittedText fitted = fitText(label, font, std::max<qreal>(0, labelRoom));
    const qreal labelWidth = label.isEmpty() ? 0 : QFontMetricsF(fitted.font).horizontalAdvance(fitted.text);
    const qreal width = label.isEmpty() ? iconSide : iconSide + iconLabelSpacing + labelWidth;
    // Icon, gap and fitted label are centred as one block: in bounds 100 wide with a 60 wide
    // label, the block is 87 wide and starts 6.5 from the left edge.
    const QPointF origin(bounds.center().x() - width / 2, bounds.center().y() - iconSide / 2);

    // The hint, font and pen set below are undone by restore, so the caller's painter keeps its
    // own.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    TrayDayIcon::paint(painter, QRectF(origin, QSizeF(iconSide, iconSide)), day, style);
    if (!label.isEmpty()) {
        painter.setFont(fitted.font);
        painter.setPen(ink);
        const QRectF box(origin.x() + iconSide + iconLabelSpacing, bounds.top(), labelWidth + 1,
                         bounds.height());
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, fitted.text);
    }
    painter.restore();
}

QString trayFormatCaption(TrayDisplay display) {
    switch (display) {
    case TrayDisplay::iconAndLabel:
        return QStringLiteral("托盘图标旁的文字采用所选格式");
    case TrayDisplay::iconOnly:
        return QStringLiteral("托盘只显示日期图标，所选格式用于鼠标悬停提示");
    case TrayDisplay::unknown:
        return QStringLiteral("托盘能显示文字时，所选格式显示在图标旁，否则用于鼠标悬停提示");
    }
    Q_UNREACHABLE();
}

TrayItemPreview::TrayItemPreview(AppSettings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TraySample TrayItemPreview::sample() const {
    return TraySample::today(m_settings, m_settings.menuBarStyle(), TrayPresentation::shared().display());
}

QSize TrayItemPreview::sizeHint() const {
    const QSizeF size = sample().size(previewFont());
    // Rounded up, since a widget even a fraction narrower than the sample would leave the label
    // too little room and make it shrink.
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void TrayItemPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    sample().paint(painter, QRectF(rect()), previewFont(), settingsColors(this).textPrimary);
}

} // namespace tembrel
