/*
 * Puts an optional title above a content widget, and offers a helper that lines widgets up in a
 * plain row or column. Both leave ownership to the layouts: a widget added to one becomes a child
 * of the widget that the layout belongs to.
 */
#include "settings/SettingsGroup.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "settings/SettingsText.h"

#include <QBoxLayout>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

SettingsGroup::SettingsGroup(const std::optional<QString>& title, bool isFirst, QWidget* content,
                             QWidget* parent)
    : QWidget(parent), m_content(content) {
    auto* layout = new QVBoxLayout(this);
    const qreal top = isFirst ? Chrome::groupFirstTopPadding : Chrome::groupTopPadding;
    layout->setContentsMargins(0, qRound(top), 0, 0);
    layout->setSpacing(qRound(Chrome::componentSpacing));
    // An empty string still counts as a title and adds its row; without a value the content comes
    // first.
    if (title) {
        m_title = new SettingsText(*title, Typography::global.cjk(Chrome::groupTitleSize, CJKWeight::medium),
                                   &SettingsColors::textControl, SettingsText::Lines::wrap, this);
        layout->addWidget(m_title);
    }
    layout->addWidget(content);
}

QWidget* makeStack(Qt::Orientation orientation, qreal spacing, std::initializer_list<QWidget*> widgets,
                   QWidget* parent) {
    auto* stack = new QWidget(parent);
    // The casts give both branches one type, which the conditional needs.
    auto* layout = orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(stack))
                                               : static_cast<QBoxLayout*>(new QHBoxLayout(stack));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(spacing));
    // The order of the list is the order in the layout.
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    return stack;
}

} // namespace tembrel
