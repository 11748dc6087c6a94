/*
 * Builds a bare widget with a box layout and fills it in the order of the list, first widget at
 * the top or at the leading side.
 */
#include "settings/SettingsStack.h"

#include <QBoxLayout>

namespace tembrel {

QWidget* makeStack(Qt::Orientation orientation, qreal spacing, std::initializer_list<QWidget*> widgets,
                   QWidget* parent) {
    auto* stack = new QWidget(parent);
    auto* layout = orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(stack))
                                               : static_cast<QBoxLayout*>(new QHBoxLayout(stack));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(spacing));
    for (QWidget* widget : widgets) {
        // Also makes the widget a child of the stack, which from then on deletes it with itself.
        layout->addWidget(widget);
    }
    return stack;
}

} // namespace tembrel
