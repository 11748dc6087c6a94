#pragma once

#include <QPointer>
#include <QRect>
#include <QRegion>
#include <functional>

class QImage;
class QLinearGradient;
class QPainter;
class QWidget;

namespace tembrel {

// The soft top and bottom edges of the month list: what a month draws within
// scrollBottomFadeHeight of the viewport's top or bottom edge fades out towards the edge, so
// that a row the edge cuts through shows as a fading row rather than sliced digits. Only the
// two thin bands go through a layer; the rest is drawn directly.
class ListEdgeFade {
public:
    // Without a viewport nothing fades.
    void setViewport(const QWidget* viewport) { m_viewport = viewport; }

    // Calls `draw` with the part of `area` to draw (in `widget`'s coordinates), once for the
    // part away from the edges and once per edge band the area reaches into. The painter is
    // clipped to that part's bounding rectangle; a band's layer spans only what `area` holds of it.
    void paint(QPainter& painter, const QWidget& widget, const QRegion& area,
               const std::function<void(QPainter&, const QRegion&)>& draw) const;
    // The same for copying `area` of `image`, the widget's drawing at the ratio of the device
    // painted on; a band then takes the image's pixels times the fade in one pass.
    void paint(QPainter& painter, const QWidget& widget, const QRegion& area, const QImage& image) const;

private:
    void paintSplit(QPainter& painter, const QWidget& widget, const QRegion& area,
                    const std::function<void(QPainter&, const QRegion&)>& draw,
                    const std::function<void(QImage&, const QRect&, const QRect&, const QRegion&,
                                             const QLinearGradient&)>& fill) const;

    QPointer<const QWidget> m_viewport;
};

} // namespace tembrel
