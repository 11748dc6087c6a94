/*
 * Draws centred text from shaped lines kept in one table and answers width queries from another.
 * drawCentred() builds a key, layoutFor() finds or shapes the line for it, and the line is then
 * placed in the box. Each table is emptied on its own when a miss finds it at capacity. Nothing
 * here locks, so calls must come from one thread at a time.
 */
#include "panel/views/ShapedLineCache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>

namespace tembrel {

ShapedLineCache& ShapedLineCache::shared() {
    static ShapedLineCache cache;
    return cache;
}

void ShapedLineCache::clear() {
    m_lines.clear();
    m_advances.clear();
}

double ShapedLineCache::advance(const QString& text, const QFont& font) {
    std::pair key(text, font);
    if (const auto found = m_advances.constFind(key); found != m_advances.cend())
        return *found;
    if (m_advances.size() >= capacity)
        m_advances.clear();
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    m_advances.insert(std::move(key), width);
    return width;
}

// The reference outlives growth of the table, whose values are pointers, but a later miss on a
// full table drops the layout, so use it before the next lookup.
const QTextLayout& ShapedLineCache::layoutFor(const Key& key, const QPaintDevice* device) {
    if (const auto found = m_lines.constFind(key); found != m_lines.cend())
        return **found;
    if (m_lines.size() >= capacity)
        m_lines.clear();
    // Laid out as drawText lays out a single line: the device's font, left-aligned in an
    // unbounded width, the painter's direction, the line at the top.
    auto layout = std::make_shared<QTextLayout>(key.text, key.font, device);
    QTextOption option;
    option.setTextDirection(key.direction);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return **m_lines.insert(key, std::move(layout));
}

void ShapedLineCache::drawCentred(QPainter& painter, const QRectF& box, const QString& text,
                                  const QFont& font) {
    if (text.isEmpty() || painter.pen().style() == Qt::NoPen)
        return;
    const QPaintDevice* device = painter.device();
    // DPI and direction belong to the key because a line shaped for one device or direction may
    // not fit another.
    const Key key{text, font, device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0,
                  painter.layoutDirection()};
    const QTextLayout& layout = layoutFor(key, device);
    if (layout.lineCount() < 1)
        return;
    const QTextLine line = layout.lineAt(0);
    const double height = line.ascent() + line.descent();
    const double width = line.naturalTextWidth();
    const double yoff = (box.height() - height) / 2;
    const QRectF bounds(box.x() + (box.width() - width) / 2, box.y() + yoff, width, height);
    const bool clip = !box.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    line.draw(&painter, QPointF(box.x() + (box.width() - line.horizontalAdvance()) / 2, box.y() + yoff));
    if (clip)
        painter.restore();
}

} // namespace tembrel
