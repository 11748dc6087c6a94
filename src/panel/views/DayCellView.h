#pragma once

#include "calendar/RangeRole.h"
#include "design/AnimatedValue.h"
#include "design/ColorScheme.h"
#include "model/DayInfo.h"

#include <QColor>
#include <QRectF>
#include <QWidget>
#include <functional>

class QPainter;

namespace tembrel {

// What a day cell is told by its month: the day and the states it is in.
struct DayCellInputs {
    DayInfo day;
    bool isSelected = false;
    int pulse = 0; // a counter: each change to a value above 0 makes today's cell pulse once
    bool showSubtext = true;
    RangeRole rangeRole = RangeRole::none;
    bool isPressed = false;
    bool capLeft = false;  // the leftmost in-range day of its week row
    bool capRight = false; // the rightmost in-range day of its week row

    friend bool operator==(const DayCellInputs&, const DayCellInputs&) = default;
};

// One day of a month grid, a 42 × 44 box: the face with the day number and its subtext line,
// and the states around it (hover, press, selection, the range band, today's pulse, the
// 休/班 mark, an anniversary's dot, the day's event dots under the face). The cell takes the
// pointer (hover, click) and keeps its own animations; its month paints it through paint(), so
// that a pulsing or hovered face, the selected disc's shadow and the event dots may spill over
// the box without being cut off.
class DayCellView : public QWidget {
    Q_OBJECT

public:
    // How far the drawing may reach beyond the box: the selected disc's shadow reaches
    // further than the hover swell.
    static constexpr double overflowMargin = 16;

    explicit DayCellView(QWidget* parent = nullptr);

    const DayCellInputs& inputs() const { return m_inputs; }
    // For the same day the cell keeps its state and animates the changes; for another day it
    // starts afresh, as a new cell would.
    void setInputs(const DayCellInputs& inputs);
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    // Told the area of the parent (the cell's box and its overflow) to draw anew whenever what
    // the cell draws changes; without it the parent is simply updated there.
    void setOnRepaint(std::function<void(const QRect&)> onRepaint) { m_onRepaint = std::move(onRepaint); }

    QColor numberColor(ColorScheme scheme) const;
    QColor subTextColor(ColorScheme scheme) const;
    // The same for either face, which keeps its own colours while the two cross-fade.
    static QColor numberColor(const DayInfo& day, bool isSelected, ColorScheme scheme);
    static QColor subTextColor(bool isSelected, ColorScheme scheme);
    bool isAnchorEndpoint() const;
    bool showsRangeTrack() const;
    bool trackCapLeft() const;
    bool trackCapRight() const;
    double trackWidth() const;
    double trackOffsetX() const;
    // The band piece's frame in the cell's own coordinates.
    QRectF trackRect() const;

    bool isHovering() const { return m_isHovering; }
    // 1 while today's pulse swells, 0 otherwise (the animated value follows it).
    double pulseProgress() const { return m_pulseTarget; }
    // The scales and opacities as drawn at this moment.
    double pressScale() const { return m_pressScale.value(); }
    double pulseScale() const;
    double hoverScale() const;
    double hoverDiscOpacity() const;
    double selectedFaceOpacity() const { return m_selectedFade.value(); }

    // Paints the cell with its top-left corner at the painter's origin.
    void paint(QPainter& painter, ColorScheme scheme) const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void resetState();
    void setHovering(bool hovering);
    void startPulse();
    void requestRepaint();
    void paintTrack(QPainter& painter, ColorScheme scheme) const;
    void paintPlainFace(QPainter& painter, const QRectF& face, ColorScheme scheme) const;
    void paintSelectedFace(QPainter& painter, const QRectF& face, ColorScheme scheme) const;
    void paintCornerMark(QPainter& painter, const QRectF& face, ColorScheme scheme) const;
    void paintAnniversaryMark(QPainter& painter, const QRectF& face, ColorScheme scheme) const;
    void paintEventDots(QPainter& painter, const QRectF& face) const;

    DayCellInputs m_inputs;
    std::function<void()> m_onTap;
    std::function<void(const QRect&)> m_onRepaint;
    bool m_isHovering = false;
    bool m_pressInside = false;
    double m_pulseTarget = 0;
    AnimatedValue m_pressScale;
    AnimatedValue m_pulse;        // pulse progress 0 … 1
    AnimatedValue m_hover;        // hover progress 0 … 1
    AnimatedValue m_selectedFade; // 0 plain face … 1 selected face
};

} // namespace tembrel
