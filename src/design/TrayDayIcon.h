#pragma once

#include "design/MenuBarStyle.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QRectF>

namespace tembrel::TrayDayIcon {

// Tray hosts on Linux draw icons square and do not tint them, and their panels may be
// light or dark. The icon is therefore drawn in one colour of middle lightness, with a
// contrast of about 4.6:1 against both white and black.
inline constexpr QColor ink{0x00, 0x80, 0x9E};

// The day of month in a square, in the tray item's style: plain, the number alone;
// filled, a rounded square with the number cut out; outlined, a rounded outline around
// the number.
void paint(QPainter& painter, const QRectF& square, int day, MenuBarStyle style);

// The same, as an image of side × side points at the device-pixel ratio.
QImage image(int day, MenuBarStyle style, int side, qreal devicePixelRatio = 1);

// An icon that draws itself at whatever size the tray asks for.
QIcon icon(int day, MenuBarStyle style);

} // namespace tembrel::TrayDayIcon
