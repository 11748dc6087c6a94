/*
 * Animates one progress value between 0 and 1 and derives from it both the opacity and the
 * vertical shift that a content widget applies when it paints.
 */
#include "panel/views/TitleBarItem.h"

#include "design/Motion.h"
#include "design/MotionPreferences.h"

#include <QPainter>
#include <QWidget>

namespace tembrel {

namespace {

double offsetWhenHidden() {
    return MotionPreferences::shared().reduceMotion() ? 0 : TitleBarItem::hiddenOffset;
}

} // namespace

TitleBarItem::TitleBarItem(QWidget* content, bool isVisible)
    : QObject(content), m_isVisible(isVisible), m_hiddenOffset(offsetWhenHidden()),
      m_progress(isVisible ? 1 : 0, [content] { content->update(); }) {}

void TitleBarItem::setVisible(bool isVisible) {
    if (isVisible == m_isVisible)
        return;
    m_isVisible = isVisible;
    // Read on each real change and then held, so a running fade keeps its travel when the motion
    // preference changes.
    m_hiddenOffset = offsetWhenHidden();
    m_progress.setTarget(isVisible ? 1 : 0, Motion::standard());
}

void TitleBarItem::apply(QPainter& painter) const {
    painter.translate(0, offsetY());
    // Multiplied, so an opacity the painter already has still counts: 0.5 at progress 0.5 gives
    // 0.25.
    painter.setOpacity(painter.opacity() * opacity());
}

void TitleBarItem::apply(QPainter& painter, const QWidget* content) {
    if (const auto* item = content->findChild<const TitleBarItem*>(QString(), Qt::FindDirectChildrenOnly))
        item->apply(painter);
}

} // namespace tembrel
