#include "panel/CalendarPanel.h"

#include "design/Constants.h"
#include "design/ContinuousCorners.h"
#include "panel/views/CalendarPanelView.h"
#include "platform/DesktopWindowHints.h"

#include <QPainter>
#include <QWindow>

namespace tembrel {

namespace {

std::optional<BackdropSupport>& backdropForTesting() {
    static std::optional<BackdropSupport> backdrop;
    return backdrop;
}

} // namespace

CalendarPanel::CalendarPanel(QSizeF size, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint),
      m_view(new CalendarPanelView(this)), m_layer([this] { layerChanged(); }) {
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("日历面板"));
    setPanelSize(size);
}

void CalendarPanel::setPanelSize(QSizeF size) {
    const QSize fixed = size.toSize();
    if (minimumSize() != fixed || maximumSize() != fixed)
        setFixedSize(fixed);
    m_view->setGeometry(QRect(QPoint(), fixed)); // before the first show delivers the resize
}

void CalendarPanel::resizeEvent(QResizeEvent*) {
    m_view->setGeometry(rect());
    if (isVisible())
        updateBackdrop();
}

QRectF CalendarPanel::contentRectInScreen() const {
    return Constants::panelContentRectInHostingSize(QSizeF(size())).translated(QPointF(pos()));
}

void CalendarPanel::prepareToShow() {
    DesktopWindowHints::skipTaskbar(*windowHandle());
}

void CalendarPanel::updateBackdrop() {
    QWindow* window = windowHandle();
    if (!window)
        return;
    const QRectF card = m_view->cardRect();
    const QRegion cardShape(continuousRoundedRect(card, Constants::cornerRadius).toFillPolygon().toPolygon());
    const std::optional<BackdropSupport> pretended = backdropForTesting();
    const BackdropSupport support =
        pretended ? *pretended : WindowBackdrop::shared().requestBlurBehind(*window, cardShape);
    m_view->setBackdrop(support);
    if (support == BackdropSupport::opaque) {
        // Nothing would blend the margin with the desktop: the window is the card alone.
        DesktopWindowHints::setInputRegion(*window, QRegion());
        setMask(cardShape);
    } else {
        clearMask();
        DesktopWindowHints::setInputRegion(*window, QRegion(card.toAlignedRect()));
    }
}

BackdropSupport CalendarPanel::backdrop() const {
    return m_view->backdrop();
}

void CalendarPanel::setBackdropForTesting(std::optional<BackdropSupport> backdrop) {
    backdropForTesting() = backdrop;
}

void CalendarPanel::takeSnapshot() {
    m_snapshot = m_view->grab();
    update();
}

QPointF CalendarPanel::anchorPoint() const {
    const QRectF card = m_view->cardRect();
    return QPointF(card.center().x(), m_anchorEdge == PanelEdge::top ? card.top() : card.bottom());
}

QTransform CalendarPanel::transform(const PanelPose& pose) const {
    const QPointF anchor = anchorPoint();
    return QTransform::fromTranslate(-anchor.x(), -anchor.y()) *
           QTransform::fromScale(pose.scale, pose.scale) * QTransform::fromTranslate(anchor.x(), anchor.y());
}

// The live views show only while the layer rests at its natural pose.
void CalendarPanel::layerChanged() {
    const bool posed = m_layer.isAnimating() || m_layer.model() != PanelPose{};
    if (posed != m_showingSnapshot) {
        m_showingSnapshot = posed;
        m_view->setUpdatesEnabled(!posed);
        if (!posed)
            m_snapshot = QPixmap();
    }
    update();
}

void CalendarPanel::paintEvent(QPaintEvent*) {
    if (!m_showingSnapshot || m_snapshot.isNull())
        return;
    const PanelPose pose = m_layer.presented();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(pose.opacity);
    painter.setTransform(transform(pose));
    painter.drawPixmap(QPointF(0, 0), m_snapshot);
}

} // namespace tembrel
