#include "panel/views/DayCellView.h"

#include "design/Constants.h"
#include "design/FontSize.h"
#include "design/Motion.h"
#include "design/MotionPreferences.h"
#include "design/NaturalShadow.h"
#include "design/Typography.h"
#include "panel/views/DayGridAccessible.h"
#include "panel/views/RangeTrackShape.h"
#include "panel/views/ShapedLineCache.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <array>

namespace tembrel {

namespace {

constexpr double pressedScale = 0.92;
constexpr double pressedScaleReduced = 0.97;
constexpr double pulseSwell = 0.18;
constexpr double pulseSwellReduced = 0.06;
constexpr double hoverScaleReduced = 1.04;
constexpr double hoverDeepOpacity = 0.7;
// How long today's face stays swollen before it shrinks back.
constexpr int pulseHoldMs = 180;

bool reduceMotion() {
    return MotionPreferences::shared().reduceMotion();
}

double pressScaleFor(bool isPressed) {
    if (!isPressed)
        return 1;
    return reduceMotion() ? pressedScaleReduced : pressedScale;
}

// The cell's box and the face square centred in it.
const QRectF cellBox(0, 0, Constants::columnPitch, Constants::rowBoxHeight);
const QRectF faceRect(Constants::faceInsetH, Constants::faceInsetV, Constants::faceSide, Constants::faceSide);

// The i-th of `count` event dots, in a row centred under the face.
QRectF eventDotRect(const QRectF& face, int count, int i) {
    using namespace Constants;
    const double rowWidth = (count - 1) * eventDotPitch + eventDotDiameter;
    return QRectF(face.center().x() - rowWidth / 2 + i * eventDotPitch, face.bottom() + eventDotDrop,
                  eventDotDiameter, eventDotDiameter);
}

// Scales the painter by `scale` about `centre`.
void scaleAbout(QPainter& painter, QPointF centre, double scale) {
    if (scale == 1)
        return;
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
}

// The texts of the face: their fonts, and how the number and the subtext line are stacked in
// the face and shrunk to fit it.
constexpr double numberFontSize = 17;
constexpr double todayFontSize = 14;
// The spacing between the number and the subtext line: they overlap.
constexpr double subtextTightening = -4;

// The height of the line that draws `sample` in `font`: the faces that actually draw it, which
// for Chinese in a Latin font is the fallback face with its deeper ascent and descent.
double drawnLineHeight(const QFont& font, const QString& sample) {
    QTextLayout layout(sample, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? line.ascent() + line.descent() : QFontMetricsF(font).height();
}

struct TextLine {
    QString text;
    const QFont& font;
    QColor color;
    double height = 0; // the line box; only stacked lines need one
};

// The subtext line's side padding in the face: none on the plain face, some inside the disc.
constexpr double plainPadding = 0;
constexpr double selectedPadding = 3;
// A subtext too wide for its face shrinks down to this size and is cut beyond it; every lunar
// text ("闰十一月" the widest) and every first holiday name fits above it.
constexpr double readableSubtextSize = 7.5;

QString numberText(int dayOfMonth) {
    static const std::array<QString, 32> texts = [] {
        std::array<QString, 32> all;
        for (int d = 0; d < 32; ++d)
            all[std::size_t(d)] = QString::number(d);
        return all;
    }();
    return dayOfMonth >= 0 && dayOfMonth < 32 ? texts[std::size_t(dayOfMonth)] : QString::number(dayOfMonth);
}

QString todayText() {
    return QStringLiteral("今");
}

const QFont& numberFont() {
    static const QFont font = Typography::panel.app(numberFontSize);
    return font;
}

double numberLineHeight() {
    static const double height = drawnLineHeight(numberFont(), QStringLiteral("0"));
    return height;
}

const QFont& todayFont() {
    static const QFont font = Typography::panel.app(todayFontSize);
    return font;
}

double todayLineHeight() {
    static const double height = drawnLineHeight(todayFont(), todayText());
    return height;
}

const QFont& subtextFont() {
    static const QFont font = Typography::panel.cjk(Constants::subtextFontSize, CJKWeight::regular);
    return font;
}

double subtextLineHeight() {
    static const double height = drawnLineHeight(subtextFont(), QStringLiteral("廿"));
    return height;
}

const QFont& markFont() {
    static const QFont font = Typography::panel.cjk(Constants::cornerMarkFontSize, CJKWeight::regular);
    return font;
}

// One line centred in the box, shaped once for all cells.
void paintCentred(QPainter& painter, const QRectF& box, const TextLine& line) {
    painter.setPen(line.color);
    ShapedLineCache::shared().drawCentred(painter, box, line.text, line.font);
}

// The head line above the subtext line, overlapping by the tightening, the pair centred
// vertically in the box; the subtext shrinks (and at its smallest is elided) to fit.
void paintStack(QPainter& painter, const QRectF& box, const TextLine& head, const TextLine& subtext,
                double padding) {
    const double headHeight = head.height;
    const double subHeight = subtext.height;
    const double top = box.top() + (box.height() - (headHeight + subHeight + subtextTightening)) / 2;
    paintCentred(painter, QRectF(box.left(), top, box.width(), headHeight), head);

    const QRectF subBox(box.left() + padding, top + headHeight + subtextTightening, box.width() - 2 * padding,
                        subHeight);
    const double natural = ShapedLineCache::shared().advance(subtext.text, subtext.font);
    if (natural <= subBox.width()) {
        paintCentred(painter, subBox, subtext);
        return;
    }
    QFont shrunk = subtext.font;
    setDesignSize(shrunk,
                  std::max(readableSubtextSize, Constants::subtextFontSize * subBox.width() / natural));
    const QString text = QFontMetricsF(shrunk).elidedText(subtext.text, Qt::ElideRight, subBox.width());
    paintCentred(painter, subBox, {text, shrunk, subtext.color, subHeight});
}

// One line at its natural size with its top-right corner at the point.
void paintTopRight(QPainter& painter, QPointF topRight, const TextLine& line) {
    const QFontMetricsF metrics(line.font);
    const double width = metrics.horizontalAdvance(line.text);
    painter.setFont(line.font);
    painter.setPen(line.color);
    painter.drawText(QRectF(topRight.x() - width, topRight.y(), width, metrics.height()),
                     Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, line.text);
}

} // namespace

DayCellView::DayCellView(QWidget* parent)
    : QWidget(parent), m_pressScale(1, [this] { requestRepaint(); }),
      m_pulse(0, [this] { requestRepaint(); }), m_hover(0, [this] { requestRepaint(); }),
      m_selectedFade(0, [this] { requestRepaint(); }) {
    setFixedSize(cellBox.size().toSize());
    setAttribute(Qt::WA_NoSystemBackground);
    // The faces cross-fade by opacity, which is drawn in steps of 1/256: the spring's long tail
    // of smaller moves would redraw the cell and its neighbours alike.
    m_selectedFade.setReportedStep(1.0 / 256);
}

void DayCellView::setInputs(const DayCellInputs& inputs) {
    if (inputs == m_inputs)
        return;
    const DayCellInputs old = std::exchange(m_inputs, inputs);
    if (old.day.id != inputs.day.id) {
        resetState();
        requestRepaint();
        return;
    }
    if (old.isPressed != inputs.isPressed)
        m_pressScale.setTarget(pressScaleFor(inputs.isPressed),
                               inputs.isPressed ? Motion::tapPress() : Motion::tapRelease());
    if (old.isSelected != inputs.isSelected)
        m_selectedFade.setTarget(inputs.isSelected ? 1 : 0, Motion::standard());
    if (old.pulse != inputs.pulse && inputs.pulse > 0 && inputs.day.isToday)
        startPulse();
    announceDayCellChange(*this, old);
    requestRepaint();
}

void DayCellView::resetState() {
    m_isHovering = underMouse() && isVisible();
    m_pulseTarget = 0;
    m_pressScale.setValue(pressScaleFor(m_inputs.isPressed));
    m_pulse.setValue(0);
    m_hover.setValue(m_isHovering ? 1 : 0);
    m_selectedFade.setValue(m_inputs.isSelected ? 1 : 0);
}

void DayCellView::startPulse() {
    m_pulseTarget = 1;
    m_pulse.setTarget(1, Motion::pulse());
    const DayID day = m_inputs.day.id;
    QTimer::singleShot(pulseHoldMs, this, [this, day] {
        if (m_inputs.day.id != day)
            return; // the cell shows another day by now
        m_pulseTarget = 0;
        m_pulse.setTarget(0, Motion::pulse());
    });
}

QColor DayCellView::numberColor(ColorScheme scheme) const {
    return numberColor(m_inputs.day, m_inputs.isSelected, scheme);
}

QColor DayCellView::numberColor(const DayInfo& day, bool isSelected, ColorScheme scheme) {
    namespace Tone = Constants::Tone;
    if (isSelected)
        return Tone::onEndpoint.color(scheme);
    // A weekend make-up working day still reads as a weekend.
    if (day.isHoliday || day.isWeekend)
        return Tone::restDay.color(scheme);
    return Tone::ink.color(scheme);
}

QColor DayCellView::subTextColor(ColorScheme scheme) const {
    return subTextColor(m_inputs.isSelected, scheme);
}

QColor DayCellView::subTextColor(bool isSelected, ColorScheme scheme) {
    return (isSelected ? Constants::Tone::subOnEndpoint : Constants::Tone::sub).color(scheme);
}

bool DayCellView::isAnchorEndpoint() const {
    return m_inputs.isSelected &&
           (m_inputs.rangeRole == RangeRole::start || m_inputs.rangeRole == RangeRole::end);
}

bool DayCellView::showsRangeTrack() const {
    return m_inputs.rangeRole != RangeRole::none &&
           !(m_inputs.isSelected && m_inputs.capLeft && m_inputs.capRight);
}

bool DayCellView::trackCapLeft() const {
    return m_inputs.capLeft && !(m_inputs.isSelected && m_inputs.rangeRole == RangeRole::start);
}

bool DayCellView::trackCapRight() const {
    return m_inputs.capRight && !(m_inputs.isSelected && m_inputs.rangeRole == RangeRole::end);
}

double DayCellView::trackWidth() const {
    if (m_inputs.capLeft && m_inputs.capRight)
        return Constants::faceSide;
    return isAnchorEndpoint() ? Constants::columnPitch * 0.5 : Constants::columnPitch;
}

double DayCellView::trackOffsetX() const {
    if (!m_inputs.isSelected)
        return 0;
    if (m_inputs.rangeRole == RangeRole::start)
        return Constants::columnPitch * 0.25;
    if (m_inputs.rangeRole == RangeRole::end)
        return -Constants::columnPitch * 0.25;
    return 0;
}

QRectF DayCellView::trackRect() const {
    const double w = trackWidth();
    const double h = Constants::faceSide;
    const QPointF centre = cellBox.center() + QPointF(trackOffsetX(), 0);
    return QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h);
}

double DayCellView::pulseScale() const {
    if (m_inputs.pulse < 1 || !m_inputs.day.isToday)
        return 1;
    return 1 + m_pulse.value() * (reduceMotion() ? pulseSwellReduced : pulseSwell);
}

double DayCellView::hoverScale() const {
    if (m_inputs.isSelected)
        return 1;
    const double full = reduceMotion() ? hoverScaleReduced : Constants::hoverScale;
    return 1 + (full - 1) * m_hover.value();
}

double DayCellView::hoverDiscOpacity() const {
    return m_inputs.isSelected ? 0 : m_hover.value();
}

void DayCellView::paint(QPainter& painter, ColorScheme scheme) const {
    painter.save();
    scaleAbout(painter, cellBox.center(), pressScale() * pulseScale());
    if (showsRangeTrack())
        paintTrack(painter, scheme);

    if (const double disc = hoverDiscOpacity(); disc > 0) {
        namespace Tone = Constants::Tone;
        const bool inRange = m_inputs.rangeRole != RangeRole::none;
        painter.save();
        painter.setOpacity(painter.opacity() * disc * (inRange ? hoverDeepOpacity : 1));
        painter.setPen(Qt::NoPen);
        painter.setBrush((inRange ? Tone::hoverDeep : Tone::hover).color(scheme));
        painter.drawEllipse(faceRect);
        painter.restore();
    }

    const double selected = selectedFaceOpacity();
    painter.save();
    scaleAbout(painter, faceRect.center(), hoverScale());
    if (selected < 1) {
        painter.save();
        painter.setOpacity(painter.opacity() * (1 - selected));
        paintPlainFace(painter, faceRect, scheme);
        painter.restore();
    }
    if (selected > 0) {
        painter.save();
        painter.setOpacity(painter.opacity() * selected);
        paintSelectedFace(painter, faceRect, scheme);
        painter.restore();
    }
    painter.restore();

    if (m_inputs.day.hasAnniversary)
        paintAnniversaryMark(painter, faceRect, scheme);
    if (!m_inputs.day.eventDots.isEmpty())
        paintEventDots(painter, faceRect);
    if (selected < 1 && m_inputs.day.cornerMark()) {
        painter.save();
        painter.setOpacity(painter.opacity() * (1 - selected));
        paintCornerMark(painter, faceRect, scheme);
        painter.restore();
    }
    painter.restore();
}

void DayCellView::paintTrack(QPainter& painter, ColorScheme scheme) const {
    const RangeTrackShape shape{trackCapLeft(), trackCapRight(), Constants::rangeCapRadius};
    QPen pen(Constants::Tone::rangeTrack.color(scheme), Constants::rangeTrackWidth, Qt::SolidLine,
             Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape.path(trackRect()));
}

void DayCellView::paintPlainFace(QPainter& painter, const QRectF& face, ColorScheme scheme) const {
    const DayInfo& day = m_inputs.day;
    const TextLine number{numberText(day.solarDay), numberFont(), numberColor(day, false, scheme),
                          numberLineHeight()};
    if (!m_inputs.showSubtext) {
        paintCentred(painter, face, number);
        return;
    }
    const TextLine subtext{day.cellText(), subtextFont(), subTextColor(false, scheme), subtextLineHeight()};
    paintStack(painter, face, number, subtext, plainPadding);
}

void DayCellView::paintSelectedFace(QPainter& painter, const QRectF& face, ColorScheme scheme) const {
    namespace Tone = Constants::Tone;
    QPainterPath disc;
    disc.addEllipse(face);
    painter.save();
    // The disc's shadow, a light glow in the dark scheme, would fill the gap above the event
    // dots and make them seem to touch the disc: around the dots the ground stays clear.
    if (const int dots = m_inputs.day.eventDots.count; dots > 0) {
        const double clear = Constants::eventDotDrop;
        QPainterPath halo;
        halo.addRoundedRect(eventDotRect(face, dots, 0)
                                .united(eventDotRect(face, dots, dots - 1))
                                .adjusted(-clear, -clear, clear, clear),
                            Constants::eventDotDiameter / 2 + clear, Constants::eventDotDiameter / 2 + clear);
        QPainterPath around;
        around.addRect(face.adjusted(-face.width(), -face.height(), face.width(), face.height()));
        painter.setClipPath(around.subtracted(halo), Qt::IntersectClip);
    }
    NaturalShadow{disc, Constants::selectedCellShadow, Tone::endpoint.color(scheme)}.paint(painter);
    painter.restore();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Tone::endpoint.color(scheme));
    painter.drawPath(disc);

    const DayInfo& day = m_inputs.day;
    const QColor ink = Tone::onEndpoint.color(scheme);
    const TextLine head = day.isToday
                              ? TextLine{todayText(), todayFont(), ink, todayLineHeight()}
                              : TextLine{numberText(day.solarDay), numberFont(), ink, numberLineHeight()};
    if (!m_inputs.showSubtext) {
        paintCentred(painter, face, head);
        return;
    }
    const TextLine subtext{day.cellText(), subtextFont(), subTextColor(true, scheme), subtextLineHeight()};
    paintStack(painter, face, head, subtext, selectedPadding);
}

void DayCellView::paintCornerMark(QPainter& painter, const QRectF& face, ColorScheme scheme) const {
    // At the face's top-trailing corner, pushed out by the outset to the right and upwards.
    const QPointF topRight =
        face.topRight() + QPointF(Constants::cornerMarkOutset, -Constants::cornerMarkOutset);
    paintTopRight(painter, topRight,
                  {*m_inputs.day.cornerMark(), markFont(), Constants::Tone::weekday.color(scheme)});
}

void DayCellView::paintAnniversaryMark(QPainter& painter, const QRectF& face, ColorScheme scheme) const {
    using namespace Constants;
    const QRectF dot(face.topLeft() + QPointF(anniversaryMarkInset, anniversaryMarkInset),
                     QSizeF(anniversaryMarkDiameter, anniversaryMarkDiameter));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Tone::anniversary.color(scheme));
    painter.drawEllipse(dot);
}

void DayCellView::paintEventDots(QPainter& painter, const QRectF& face) const {
    const EventDots& dots = m_inputs.day.eventDots;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < dots.count; ++i) {
        painter.setBrush(QColor::fromRgb(QRgb(dots.colors[std::size_t(i)])));
        painter.drawEllipse(eventDotRect(face, dots.count, i));
    }
}

void DayCellView::enterEvent(QEnterEvent*) {
    setHovering(true);
}

void DayCellView::leaveEvent(QEvent*) {
    setHovering(false);
}

void DayCellView::setHovering(bool hovering) {
    if (hovering == m_isHovering)
        return;
    m_isHovering = hovering;
    m_hover.setTarget(hovering ? 1 : 0, Motion::hover());
}

void DayCellView::mousePressEvent(QMouseEvent* event) {
    m_pressInside = event->button() == Qt::LeftButton;
    event->accept();
}

void DayCellView::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        m_pressInside && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressInside = false;
    event->accept();
    if (click && m_onTap)
        m_onTap();
}

void DayCellView::paintEvent(QPaintEvent*) {
    // Drawn by its month, which may let the face spill over the box.
}

void DayCellView::requestRepaint() {
    const QRect area = geometry().adjusted(-overflowMargin, -overflowMargin, overflowMargin, overflowMargin);
    if (m_onRepaint)
        m_onRepaint(area);
    else if (QWidget* month = parentWidget())
        month->update(area);
}

} // namespace tembrel
