#pragma once

#include <QWidget>
#include <initializer_list>

class QBoxLayout;

namespace tembrel {

// A plain container that stacks widgets vertically or horizontally with a fixed spacing and
// no margins, as the panes compose their groups.
QWidget* makeStack(Qt::Orientation orientation, qreal spacing, std::initializer_list<QWidget*> widgets,
                   QWidget* parent = nullptr);

} // namespace tembrel
