/*
 * Watches a widget's events through a filter and turns them into a pressed flag and an eased
 * progress. eventFilter() decides, setPressing() acts on changes, and the moving progress repaints
 * the host, which is also the QObject parent and so deletes this object.
 */
#include "panel/views/PressAnimation.h"

#include "design/Motion.h"

#include <QMouseEvent>
#include <QWidget>

namespace tembrel {

PressAnimation::PressAnimation(QWidget* host, HitTest hitTest)
    : QObject(host), m_host(host), m_hitTest(std::move(hitTest)), m_progress(0, [host] { host->update(); }) {
    host->installEventFilter(this);
}

bool PressAnimation::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_host)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt reports the second press of a quick pair as a double click, so without this case it would
    // show no response.
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && (!m_hitTest || m_hitTest(mouse->position().toPoint())))
            setPressing(true);
        break;
    }
    case QEvent::MouseButtonRelease:
        // No hit test here: a release outside the shape must still end the press.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            setPressing(false);
        break;
    case QEvent::Hide:
        // A widget hidden while held may not see the release.
        setPressing(false);
        break;
    case QEvent::EnabledChange:
        if (!m_host->isEnabled())
            setPressing(false);
        break;
    default:
        break;
    }
    return false;
}

void PressAnimation::setPressing(bool isPressing) {
    if (isPressing == m_isPressing)
        return;
    m_isPressing = isPressing;
    m_progress.setTarget(isPressing ? 1 : 0, isPressing ? Motion::tapPress() : Motion::tapRelease());
}

} // namespace tembrel
