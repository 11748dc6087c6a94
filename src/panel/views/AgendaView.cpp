/*
 * Paints the agenda as a scrolling list of equally high rows and turns clicks on rows with a web
 * address into linkClicked. itemAt() finds rows with the same offset and row height that
 * paintEvent() draws with, so the hand cursor, the underline and the click agree on the row.
 * m_offset is the distance scrolled in pixels, from 0 to maxOffset(). The padding at the bottom
 * belongs to no row.
 */
#include "panel/views/AgendaView.h"

#include "design/Constants.h"
#include "design/Typography.h"
#include "panel/views/PanelColorScheme.h"
#include "panel/views/SchemeRepaint.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace tembrel {

namespace {

QFont agendaFont() {
    return Typography::panel.cjk(Constants::agendaFontSize, CJKWeight::regular);
}

// Times in the panel's Latin face, as the hero's title is; the CJK face's digits are another
// design.
QFont timeFont() {
    // Used both to measure the time column and to draw it; the two must match or the widths come
    // out wrong.
    return Typography::panel.app(Constants::agendaFontSize);
}

// Items with other schemes, such as mailto or file, get no hand cursor, no underline and no click.
bool isWebLink(const QUrl& url) {
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http");
}

} // namespace

AgendaView::AgendaView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, moves arrive only while a button is held, and the cursor would not follow
    // the rows.
    setMouseTracking(true);
    repaintOnSchemeChange(*this);
}

AgendaView::~AgendaView() = default;

int AgendaView::heightFor(std::size_t itemCount) {
    using namespace Constants;
    // An empty list still gets one row, for its placeholder text; rows beyond the maximum are
    // reached by scrolling.
    const auto rows = std::clamp<std::size_t>(itemCount, 1, std::size_t(agendaMaxRows));
    return int(std::lround(double(rows) * agendaRowHeight + agendaBottomPadding));
}

void AgendaView::setItems(std::vector<AgendaItem> items) {
    // An equal list keeps the scroll position; a different one starts again at the top.
    if (items == m_items)
        return;
    m_items = std::move(items);
    m_offset = 0;
    // The hand may have belonged to a row that is gone; the next pointer event sets it again if
    // needed.
    unsetCursor();
    update();
}

double AgendaView::maxOffset() const {
    const double content = double(m_items.size()) * Constants::agendaRowHeight;
    // With 10 rows of 20 and 60 pixels above the padding, this gives 140. A list that fits gives 0
    // and cannot scroll.
    return std::max(0.0, content - (height() - Constants::agendaBottomPadding));
}

const AgendaItem* AgendaView::itemAt(QPointF point) const {
    if (point.y() < 0 || point.y() >= height() - Constants::agendaBottomPadding)
        return nullptr;
    // With rows 20 high and an offset of 30, y = 15 gives 45 / 20, rounded down to row 2. The
    // pointer returned leads into m_items and holds only until setItems() replaces them.
    const auto row = qsizetype(std::floor((point.y() + m_offset) / Constants::agendaRowHeight));
    return row >= 0 && row < qsizetype(m_items.size()) ? &m_items[std::size_t(row)] : nullptr;
}

void AgendaView::paintEvent(QPaintEvent*) {
    using namespace Constants;
    const OptionalColorScheme scheme = panelColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Keeps partly scrolled rows from being drawn into the bottom padding.
    painter.setClipRect(QRectF(0, 0, width(), height() - agendaBottomPadding));
    const QFontMetricsF metrics(agendaFont());
    const double left = contentPaddingH;
    const double right = width() - contentPaddingH;

    if (m_items.empty()) {
        painter.setFont(agendaFont());
        painter.setPen(Tone::muted.color(scheme));
        painter.drawText(QRectF(left, 0, right - left, agendaRowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("无日程"));
        return;
    }
    // One time column for all rows, as wide as the widest time needs.
    const QFontMetricsF timeMetrics(timeFont());
    double timeWidth = 0;
    for (const AgendaItem& item : m_items)
        timeWidth = std::max(timeWidth, timeMetrics.horizontalAdvance(item.time));
    // Capped so that one long time cannot squeeze out the titles; a time that is wider is elided.
    timeWidth = std::min(std::ceil(timeWidth), agendaMaxTimeWidth);
    const double timeLeft = left + agendaColorBarWidth + agendaColumnSpacing;
    const double titleLeft = timeLeft + timeWidth + agendaColumnSpacing;

    double y = -m_offset;
    for (const AgendaItem& item : m_items) {
        // Rows wholly out of sight are skipped, while one that is partly visible is still drawn.
        if (y + agendaRowHeight > 0 && y < height()) {
            painter.setPen(Qt::NoPen);
            // fromRgb() ignores the alpha bits, so the bar is opaque whatever the item's color
            // holds there.
            painter.setBrush(QColor::fromRgb(QRgb(item.color)));
            const double barHeight = agendaRowHeight - 6;
            painter.drawRoundedRect(QRectF(left, y + 3, agendaColorBarWidth, barHeight), 1.5, 1.5);
            painter.setFont(timeFont());
            painter.setPen(Tone::muted.color(scheme));
            painter.drawText(QRectF(timeLeft, y, timeWidth, agendaRowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             timeMetrics.elidedText(item.time, Qt::ElideRight, timeWidth));
            QFont title = agendaFont();
            // Compares addresses, not contents, so that of two equal items only the one under the
            // pointer is underlined.
            title.setUnderline(isWebLink(item.url) && underMouse() &&
                               itemAt(mapFromGlobal(QCursor::pos())) == &item);
            painter.setFont(title);
            painter.setPen(Tone::ink.color(scheme));
            painter.drawText(QRectF(titleLeft, y, right - titleLeft, agendaRowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             metrics.elidedText(item.title, Qt::ElideRight, right - titleLeft));
        }
        y += agendaRowHeight;
    }
}

void AgendaView::wheelEvent(QWheelEvent* event) {
    // Devices that report pixels scroll by exactly those; otherwise a wheel notch, 120 units,
    // moves one row. A positive step scrolls back towards the top.
    const double step = !event->pixelDelta().isNull()
                            ? event->pixelDelta().y()
                            : event->angleDelta().y() / 120.0 * Constants::agendaRowHeight;
    const double offset = std::clamp(m_offset - step, 0.0, maxOffset());
    // At either end the wheel is left to the panel.
    event->setAccepted(offset != m_offset);
    if (offset == m_offset)
        return;
    m_offset = offset;
    // The rows have moved under a resting pointer, so the cursor must be chosen anew without a
    // mouse move.
    followPointer(event->position());
    update();
}

void AgendaView::followPointer(QPointF point) {
    const AgendaItem* item = itemAt(point);
    if (item && isWebLink(item->url))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // The underline is decided while painting, so a pointer that changed rows needs a repaint.
    update();
}

void AgendaView::mouseMoveEvent(QMouseEvent* event) {
    followPointer(event->position());
}

void AgendaView::enterEvent(QEnterEvent* event) {
    Q_EMIT pointerInside(true);
    followPointer(event->position());
}

void AgendaView::leaveEvent(QEvent*) {
    unsetCursor();
    // Takes away the underline of the row the pointer was on.
    update();
    Q_EMIT pointerInside(false);
}

void AgendaView::mousePressEvent(QMouseEvent* event) {
    // Taken so that a press here never reaches the hero card under it.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void AgendaView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The row under the release decides, and a release in the padding or below the last row finds
    // none.
    if (const AgendaItem* item = itemAt(event->position()); item && isWebLink(item->url))
        Q_EMIT linkClicked(item->url);
}

} // namespace tembrel
