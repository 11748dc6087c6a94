/*
 * Draws the title bar's drag handle and turns left-button presses on it into moves of the whole
 * window. Press, move and release events go through dragStep() and releaseStep(), which write the
 * held state to the shared DragPillDragState and then ask for the cursor to be worked out again.
 * The pressed look follows that shared state and not the mouse events, while the hover look comes
 * straight from enter and leave. Where the desktop moves windows itself the move is handed over to
 * it at the press; elsewhere moveWindow() places the window at every step.
 */
#include "panel/views/DragPill.h"

#include "design/Constants.h"
#include "design/Motion.h"
#include "panel/views/DragPillDragState.h"
#include "panel/views/TitleBarItem.h"
#include "platform/DesktopWindowHints.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace tembrel {

namespace {

// Replaces the colour's own alpha and does not multiply it.
QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(float(alpha));
    return color;
}

// Blends channel by channel, alpha included: t = 0 gives `from`, t = 1 gives `to`, and 0.25 from
// an alpha of 0.2 to one of 0.6 gives 0.3.
QColor mix(const QColor& from, const QColor& to, double t) {
    const auto lerp = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                            lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

} // namespace

DragPill::DragPill(QWidget* parent)
    : QWidget(parent), m_hover(0, [this] { update(); }), m_press(0, [this] { update(); }) {
    setFixedSize(QSizeF(Constants::titleBarPillWidth, Constants::titleBarHeight).toSize());
    setAccessibleName(QStringLiteral("窗口拖动条"));
    setAccessibleDescription(QStringLiteral("按住拖动可移动面板"));
    // Listening to the shared state lets the pill relax even when something other than its own
    // release clears it. Press and release run with different motions.
    connect(&DragPillDragState::shared(), &DragPillDragState::isPressedChanged, this, [this](bool pressed) {
        m_press.setTarget(pressed ? 1 : 0, pressed ? Motion::tapPress() : Motion::tapRelease());
    });
}

void DragPill::setScheme(OptionalColorScheme scheme) {
    m_scheme = scheme;
    update();
}

// Two blends in a row: hover moves the track colour towards the muted one, then the press moves
// that result towards the pressed one. At full press the hover no longer shows.
QColor DragPill::pillColor() const {
    using namespace Constants;
    const QColor muted = Tone::muted.color(m_scheme);
    const QColor rest =
        mix(Tone::track.color(m_scheme), withAlpha(muted, titleBarPillHoverOpacity), m_hover.value());
    return mix(rest, withAlpha(muted, titleBarPillPressedOpacity), m_press.value());
}

// Runs from 1 at rest to titleBarPillPressedScale at full press; with a scale of 0.9, a half-way
// press gives 0.95.
double DragPill::pillScale() const {
    return 1 + (Constants::titleBarPillPressedScale - 1) * m_press.value();
}

QRectF DragPill::capsuleRect() const {
    const QSizeF size(Constants::titleBarPillWidth, Constants::titleBarPillHeight);
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void DragPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TitleBarItem::apply(painter, this);
    const QRectF capsule = capsuleRect();
    // Scales about the capsule's centre; without the two translations it would slide towards the
    // widget's corner as it shrinks.
    painter.translate(capsule.center());
    painter.scale(pillScale(), pillScale());
    painter.translate(-capsule.center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(pillColor());
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
}

void DragPill::enterEvent(QEnterEvent* event) {
    m_hover.setTarget(1, Motion::hover());
    QWidget::enterEvent(event);
}

void DragPill::leaveEvent(QEvent* event) {
    m_hover.setTarget(0, Motion::hover());
    QWidget::leaveEvent(event);
}

void DragPill::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Forgets any earlier grab, so that the first moveWindow() of this drag measures its own
    // offset.
    m_grabOffset.reset();
    if (DesktopWindowHints::desktopMovesWindows() && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
    dragStep(event->globalPosition());
    event->accept();
}

void DragPill::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    dragStep(event->globalPosition());
    event->accept();
}

void DragPill::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    releaseStep();
    event->accept();
}

void DragPill::dragStep(QPointF screenPoint) {
    // Set before the signal below, so that a listener reading the shared state finds the pill
    // held. Later steps of the same drag repeat the value, which setPressed() ignores.
    DragPillDragState::shared().setPressed(true);
    if (!DesktopWindowHints::desktopMovesWindows())
        moveWindow(screenPoint);
    Q_EMIT cursorRefreshRequested();
}

void DragPill::moveWindow(QPointF screenPoint) {
    QWidget* panel = window();
    // The first step fixes the offset and so leaves the window where it is. Pressed at (130, 60)
    // with the window at (100, 50), the offset is (30, 10); a pointer at (150, 70) then puts the
    // window at (120, 60).
    if (!m_grabOffset)
        m_grabOffset = screenPoint - QPointF(panel->pos());
    panel->move((screenPoint - *m_grabOffset).toPoint());
}

void DragPill::releaseStep() {
    DragPillDragState::shared().setPressed(false);
    m_grabOffset.reset();
    Q_EMIT cursorRefreshRequested();
}

} // namespace tembrel
