/*
 * Shows the calendar card either as live child views or as a posed picture of them, in a window
 * shaped by the backdrop support found. Geometry is worked out in the hosting view's coordinates,
 * and windowOffset() converts to the window's own, which differ while the backdrop is opaque.
 * updateBackdrop() settles that mode and then redoes size, position and mask. For a transition,
 * takeSnapshot() makes the picture, layerChanged() switches between picture and views, and
 * paintEvent() draws it.
 */
#include "panel/CalendarPanel.h"

#include "design/Constants.h"
#include "design/ContinuousCorners.h"
#include "panel/views/CalendarPanelView.h"
#include "platform/DesktopWindowHints.h"

#include <QPainter>
#include <QWindow>

namespace tembrel {

namespace {

// One override for all panels in the process; a change takes effect when updateBackdrop() next
// runs.
std::optional<BackdropSupport>& backdropForTesting() {
    static std::optional<BackdropSupport> backdrop;
    return backdrop;
}

} // namespace

CalendarPanel::CalendarPanel(QSizeF size, CalendarViewModel& vm, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint),
      m_view(new CalendarPanelView(vm, this)), m_layer([this] { layerChanged(); }) {
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("日历面板"));
    // Comes after m_view is created, because layOut() asks the view for the backdrop.
    setPanelSize(size);
}

void CalendarPanel::setPanelSize(QSizeF size) {
    m_panelSize = size;
    layOut();
}

QRectF CalendarPanel::card() const {
    return Constants::panelContentRectInHostingSize(m_panelSize);
}

QPointF CalendarPanel::windowOffset() const {
    return backdrop() == BackdropSupport::opaque ? card().topLeft() : QPointF();
}

void CalendarPanel::layOut() {
    const QPointF offset = windowOffset();
    const QSize fixed = (backdrop() == BackdropSupport::opaque ? card().size() : m_panelSize).toSize();
    // A new size leads through resizeEvent() and updateBackdrop() back here; the comparison ends
    // that round once the size fits.
    if (minimumSize() != fixed || maximumSize() != fixed)
        setFixedSize(fixed);
    // The view keeps its full size in both modes. With a card at (24, 16) in an opaque window it
    // sits at (-24, -16), which puts the card at the window's corner.
    m_view->setGeometry(QRectF(-offset, m_panelSize).toRect());
}

void CalendarPanel::resizeEvent(QResizeEvent*) {
    // A hidden panel can skip this, since PanelController::show() calls updateBackdrop() before
    // showing it.
    if (isVisible())
        updateBackdrop();
}

QPointF CalendarPanel::frameOrigin() const {
    return QPointF(geometry().topLeft()) - windowOffset();
}

// Placed by its client area: the window has no frame of its own to account for.
void CalendarPanel::setFrameOrigin(QPointF origin) {
    setGeometry(QRect((origin + windowOffset()).toPoint(), size()));
}

QRectF CalendarPanel::contentRectInScreen() const {
    return card().translated(frameOrigin());
}

void CalendarPanel::prepareToShow() {
    // Needs the native window to exist; PanelController::ensurePanel() creates it through winId().
    DesktopWindowHints::skipTaskbar(*windowHandle());
}

void CalendarPanel::updateBackdrop() {
    QWindow* window = windowHandle();
    if (!window)
        return;
    const QRectF cardRect = card();
    const QRegion cardShape(
        continuousRoundedRect(cardRect, Constants::cornerRadius).toFillPolygon().toPolygon());
    const std::optional<BackdropSupport> pretended = backdropForTesting();
    const BackdropSupport support =
        pretended ? *pretended : WindowBackdrop::shared().requestBlurBehind(*window, cardShape);
    // Read before setBackdrop(), which can change windowOffset(). With a card at (24, 16), a
    // window at (100, 100) that turns opaque moves to (124, 116), and the card stays where it was
    // on screen.
    const QPointF origin = frameOrigin();
    m_view->setBackdrop(support);
    layOut();
    setFrameOrigin(origin);
    if (support == BackdropSupport::opaque) {
        DesktopWindowHints::setInputRegion(*window, QRegion());
        setMask(cardShape.translated(-cardRect.topLeft().toPoint()));
    } else {
        clearMask();
        // Rounded outwards, so that pixels the card covers only in part still take the pointer.
        DesktopWindowHints::setInputRegion(*window, QRegion(cardRect.toAlignedRect()));
    }
}

BackdropSupport CalendarPanel::backdrop() const {
    return m_view->backdrop();
}

void CalendarPanel::setBackdropForTesting(std::optional<BackdropSupport> backdrop) {
    backdropForTesting() = backdrop;
}

// Only what the views paint: the margin stays transparent, not filled as a window would be.
// Views that wait unseen skip their children when rendered, so they are let out for it.
void CalendarPanel::takeSnapshot() {
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels: a 300 by 400 view at ratio 1.5 gives 450 by 600, which still draws
    // as 300 by 400 once the ratio is set.
    m_snapshot = QPixmap((QSizeF(m_view->size()) * ratio).toSize());
    m_snapshot.setDevicePixelRatio(ratio);
    m_snapshot.fill(Qt::transparent);
    m_view->setUpdatesEnabled(true);
    m_view->render(&m_snapshot, QPoint(), QRegion(), QWidget::DrawChildren);
    m_view->setUpdatesEnabled(!m_showingSnapshot);
    update();
}

void CalendarPanel::warmUp() {
    takeSnapshot();
    m_snapshot = QPixmap();
}

QPointF CalendarPanel::anchorPoint() const {
    const QRectF cardRect = card();
    return QPointF(cardRect.center().x(),
                   m_anchorEdge == PanelEdge::top ? cardRect.top() : cardRect.bottom());
}

QTransform CalendarPanel::transform(const PanelPose& pose) const {
    const QPointF anchor = anchorPoint();
    // Qt applies the factors from left to right. With the anchor at (150, 20) and scale 0.5, the
    // point (150, 220) goes to (0, 200), (0, 100) and then (150, 120), while the anchor maps to
    // itself.
    return QTransform::fromTranslate(-anchor.x(), -anchor.y()) *
           QTransform::fromScale(pose.scale, pose.scale) * QTransform::fromTranslate(anchor.x(), anchor.y());
}

// The live views show only while the layer rests at its natural pose.
void CalendarPanel::layerChanged() {
    const bool posed = m_layer.isAnimating() || m_layer.model() != PanelPose{};
    if (posed != m_showingSnapshot) {
        m_showingSnapshot = posed;
        m_view->setUpdatesEnabled(!posed);
        // Frees the picture at rest; the next transition has to take a new one, as paintEvent()
        // draws nothing from a null pixmap.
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
