#pragma once

#include <QPointF>
#include <QSizeF>
#include <Qt>

// The cursor over the panel, set explicitly from the pointer's place, the drag pill's pressed
// state and the pin state: the open hand over the pinned panel's pill, the closed hand while
// the pill is held, the arrow elsewhere. Main thread only.
namespace tembrel::PanelCursor {

// `windowPoint` in the window's coordinates (origin bottom-left, y upwards), `windowSize`
// the hosting view's size. Writes a trace line.
void apply(QPointF windowPoint, QSizeF windowSize, bool pressed, bool isPinned);
// Recomputes from where the pointer is now; the arrow without a visible panel.
void refresh();
// refresh() once the event being handled is done.
void refreshSoon();
// Back to the arrow.
void reset();

// The cursor showing over our windows now: an application-wide override first, else the one
// of our widget under the pointer; the arrow elsewhere.
Qt::CursorShape current();
// current() while the pointer is over none of our windows, without asking the window system
// where the pointer is.
Qt::CursorShape currentAwayFromOurWindows();

} // namespace tembrel::PanelCursor
