/*
 * Works out the pill's rectangle from the card's place in the hosting view, then flips it for
 * window points whose y runs upwards.
 */
#include "panel/views/DragPillHitRegion.h"

#include "design/Constants.h"

namespace tembrel::DragPillHitRegion {

QRectF rectInHostingSize(QSizeF size) {
    const QRectF card = Constants::panelContentRectInHostingSize(size);
    return QRectF(card.left() + (card.width() - Constants::titleBarPillWidth) / 2, card.top(),
                  Constants::titleBarPillWidth, Constants::titleBarHeight);
}

QRectF rectInWindowSize(QSizeF size) {
    const QRectF hosted = rectInHostingSize(size);
    // The hosted bottom edge becomes the lower y: in a height of 500, a strip from 10 to 38
    // becomes 462 to 490.
    return QRectF(hosted.left(), size.height() - hosted.bottom(), hosted.width(), hosted.height());
}

// Compared by hand because QRectF::contains() would also accept the far edges.
bool contains(QPointF point, QSizeF windowSize) {
    const QRectF rect = rectInWindowSize(windowSize);
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() &&
           point.y() < rect.bottom();
}

} // namespace tembrel::DragPillHitRegion
