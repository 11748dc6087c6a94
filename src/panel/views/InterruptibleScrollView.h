#pragma once

#include "design/AnimatedValue.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <utility>
#include <vector>

namespace tembrel {

// A vertical scroll view over a tall document whose child widgets sit at fixed document
// positions: the viewport hosts them at their top y minus the offset. The offset is a real
// number kept here (no scroll bars). Every wheel or trackpad event first calls
// onUserScrollInput, then scrolls: pixel deltas (trackpads) move the document one to one, a
// notched mouse wheel eases each notch over a short ease-out instead of jumping.
class InterruptibleScrollView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Three week rows per wheel notch.
    static constexpr double wheelNotchDistance = 3 * 46.0;
    static constexpr double wheelNotchDuration = 0.2;

    explicit InterruptibleScrollView(double documentHeight, QWidget* parent = nullptr);

    std::function<void()> onUserScrollInput;

    double documentHeight() const { return m_documentHeight; }
    double viewportHeight() const;
    double offsetY() const { return m_offset; }
    double maxOffsetY() const;
    // Moves the document at once (limited to the document), ending any wheel easing.
    void setOffsetY(double y);
    bool isEasingWheel() const { return m_wheelEase.isAnimating(); }

    // Puts a child of the viewport at a rectangle of the document, and keeps it there.
    void placeInDocument(QWidget* child, const QRectF& documentRect);

Q_SIGNALS:
    // The offset or the viewport's size has changed.
    void boundsChanged();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // No frame, no scroll bars, and the viewport shows only its children: neither the area nor
    // the viewport has anything of its own to paint.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override {}

private:
    void applyOffset(double y);
    void positionChild(QWidget* child, const QRectF& documentRect) const;
    void positionChildren();

    const double m_documentHeight;
    double m_offset = 0;
    AnimatedValue m_wheelEase;
    std::vector<std::pair<QPointer<QWidget>, QRectF>> m_placed;
};

} // namespace tembrel
