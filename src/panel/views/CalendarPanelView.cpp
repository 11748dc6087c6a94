#include "panel/views/CalendarPanelView.h"

#include "app/AppSettings.h"
#include "design/Constants.h"
#include "design/ContinuousCorners.h"
#include "design/MotionPreferences.h"
#include "design/NaturalShadow.h"
#include "design/TranslucentBackground.h"
#include "panel/views/PanelTitleBarView.h"

#include <QEvent>
#include <QPainter>

namespace tembrel {

CalendarPanelView::CalendarPanelView(QWidget* parent)
    : QWidget(parent), m_titleBar(new PanelTitleBarView(this)), m_body(new QWidget(this)) {
    const auto repaint = [this] { update(); };
    connect(&AppSettings::shared(), &AppSettings::isPinnedChanged, this, repaint);
    connect(&AppSettings::shared(), &AppSettings::themeModeChanged, this, repaint);
    connect(&MotionPreferences::shared(), &MotionPreferences::reduceTransparencyChanged, this, repaint);
}

void CalendarPanelView::setBackdrop(BackdropSupport backdrop) {
    if (backdrop == m_backdrop)
        return;
    m_backdrop = backdrop;
    update();
}

QRectF CalendarPanelView::cardRect() const {
    return Constants::panelContentRectInHostingSize(QSizeF(size()));
}

OptionalColorScheme CalendarPanelView::scheme() const {
    return AppSettings::shared().themeMode().resolvedColorScheme();
}

void CalendarPanelView::resizeEvent(QResizeEvent*) {
    const QRect card = cardRect().toRect();
    const int titleBarHeight = qRound(Constants::titleBarHeight);
    m_titleBar->setGeometry(card.left(), card.top(), card.width(), titleBarHeight);
    m_body->setGeometry(card.adjusted(0, titleBarHeight, 0, 0));
}

void CalendarPanelView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void CalendarPanelView::paintEvent(QPaintEvent*) {
    using namespace Constants;
    const QRectF card = cardRect();
    const QPainterPath outline = continuousRoundedRect(card, cornerRadius);
    const OptionalColorScheme colors = scheme();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_backdrop != BackdropSupport::opaque)
        NaturalShadow{outline, AppSettings::shared().isPinned() ? shadowPinned : shadowUnpinned}.paint(
            painter);

    painter.save();
    painter.setClipPath(outline);
    WindowBackgroundStyle::hiddenTitleBar().paintBackground(painter, card, colors, m_backdrop);
    painter.restore();

    // Stroked inside the border: the path inset by half the line.
    const double inset = panelEdgeWidth / 2;
    painter.setPen(QPen(panelEdge.color(colors), panelEdgeWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(
        continuousRoundedRect(card.adjusted(inset, inset, -inset, -inset), cornerRadius - inset));
}

} // namespace tembrel
