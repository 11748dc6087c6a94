#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the drag pill takes the pointer: the pill's width and the title bar's full height,
// centred at the top of the card. Only the height of the given sizes matters.
namespace tembrel::DragPillHitRegion {

// In the hosting view's coordinates (origin top-left, y downwards).
QRectF rectInHostingSize(QSizeF size);
// In the window's coordinates (origin bottom-left, y upwards).
QRectF rectInWindowSize(QSizeF size);
// Whether a window point (y upwards) lies in the region; its far edges are outside.
bool contains(QPointF point, QSizeF windowSize);

} // namespace tembrel::DragPillHitRegion
