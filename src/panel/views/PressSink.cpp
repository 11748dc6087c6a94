/*
 * Finds the press state that applies to a widget by climbing its parents.
 */
#include "panel/views/PressSink.h"

#include <QWidget>

namespace tembrel {

PressSink::PressSink(QWidget* host, HitTest hitTest) : PressAnimation(host, std::move(hitTest)) {}

bool PressSink::isPressed(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        // A sink is a direct child of its host, so one belonging to a nested widget is not picked
        // up here.
        if (const auto* sink = w->findChild<const PressSink*>(QString(), Qt::FindDirectChildrenOnly))
            return sink->isPressing();
    }
    return false;
}

} // namespace tembrel
