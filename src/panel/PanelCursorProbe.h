#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <Qt>

// A diagnostic trace of the cursor (CursorTraceFile): every cursor PanelCursor sets, and every
// change of the cursor showing, sampled four times a second while a window of ours is shown.
// Main thread only.
namespace tembrel::PanelCursorProbe {

inline constexpr int intervalMs = 250;

// Starts the sampling timer; once, at launch.
void start();
// Appends "[" seconds since 1970 "] " + line + a line feed.
void log(const QString& line);
// "openHand", "closedHand", "arrow", or "other".
QString name(Qt::CursorShape cursor);

// How reals, points and sizes are written in the trace: "200.0", "(200.0, 580.5)".
QString describe(double value);
QString describe(QPointF point);
QString describe(QSizeF size);

} // namespace tembrel::PanelCursorProbe
