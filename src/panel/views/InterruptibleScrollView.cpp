#include "panel/views/InterruptibleScrollView.h"

#include "model/MonthLayoutIndex.h"

#include <QInputDevice>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace tembrel {

static_assert(InterruptibleScrollView::wheelNotchDistance == 3 * MonthLayoutIndex::rowHeight);

namespace {

// One notch of a standard mouse wheel, in eighths of a degree.
constexpr double notchAngle = 120;

} // namespace

InterruptibleScrollView::InterruptibleScrollView(double documentHeight, QWidget* parent)
    : QAbstractScrollArea(parent), m_documentHeight(documentHeight),
      m_wheelEase(0, [this] { applyOffset(m_wheelEase.value()); }) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

double InterruptibleScrollView::viewportHeight() const {
    return viewport()->height();
}

double InterruptibleScrollView::maxOffsetY() const {
    return std::max(0.0, m_documentHeight - viewportHeight());
}

void InterruptibleScrollView::setOffsetY(double y) {
    m_wheelEase.setValue(m_offset); // stops the easing without moving
    applyOffset(y);
}

void InterruptibleScrollView::applyOffset(double y) {
    const double clamped = std::clamp(y, 0.0, maxOffsetY());
    if (clamped == m_offset)
        return;
    m_offset = clamped;
    positionChildren();
    Q_EMIT boundsChanged();
}

void InterruptibleScrollView::placeInDocument(QWidget* child, const QRectF& documentRect) {
    const auto found = std::find_if(m_placed.begin(), m_placed.end(),
                                    [child](const auto& placed) { return placed.first == child; });
    if (found == m_placed.end())
        m_placed.emplace_back(child, documentRect);
    else
        found->second = documentRect;
    positionChild(child, documentRect);
}

void InterruptibleScrollView::positionChildren() {
    std::erase_if(m_placed, [](const auto& placed) { return placed.first.isNull(); });
    for (const auto& [child, rect] : m_placed)
        positionChild(child, rect);
}

void InterruptibleScrollView::positionChild(QWidget* child, const QRectF& documentRect) const {
    // Document tops are whole points, so every child rounds the same way and gaps stay even.
    child->setGeometry(
        QRectF(documentRect.x(), documentRect.y() - m_offset, documentRect.width(), documentRect.height())
            .toRect());
}

void InterruptibleScrollView::wheelEvent(QWheelEvent* event) {
    if (onUserScrollInput)
        onUserScrollInput();
    event->accept();
    const QPoint pixels = event->pixelDelta();
    const bool fromTouchpad =
        !pixels.isNull() || event->phase() != Qt::NoScrollPhase ||
        (event->device() && event->device()->type() == QInputDevice::DeviceType::TouchPad);
    const double delta =
        !pixels.isNull() ? double(pixels.y()) : event->angleDelta().y() / notchAngle * wheelNotchDistance;
    if (delta == 0)
        return;
    if (fromTouchpad) {
        setOffsetY(m_offset - delta);
        return;
    }
    // Notches that come while one is still easing add up.
    const double from = m_wheelEase.isAnimating() ? m_wheelEase.target() : m_offset;
    const double target = std::clamp(from - delta, 0.0, maxOffsetY());
    if (!m_wheelEase.isAnimating())
        m_wheelEase.setValue(m_offset);
    m_wheelEase.setTarget(target, Animation::easeOut(wheelNotchDuration));
}

void InterruptibleScrollView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The document keeps its top where it was unless the viewport now reaches past its end.
    m_offset = std::clamp(m_offset, 0.0, maxOffsetY());
    positionChildren();
    Q_EMIT boundsChanged();
}

bool InterruptibleScrollView::event(QEvent* event) {
    // The area's own paint would run QFrame's, which draws no frame but still opens a painter.
    if (event->type() == QEvent::Paint)
        return true;
    return QAbstractScrollArea::event(event);
}

void InterruptibleScrollView::scrollContentsBy(int, int) {
    // No scroll bars: the offset moves only through setOffsetY and the wheel.
}

} // namespace tembrel
