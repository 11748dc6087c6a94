#pragma once

#include <QWidget>
#include <initializer_list>
#include <optional>

namespace tembrel {

class SettingsText;

// A titled group of a pane: the title (when given) above the content, with more space
// above the first group of a pane than above the others.
class SettingsGroup : public QWidget {
    Q_OBJECT

public:
    SettingsGroup(const std::optional<QString>& title, bool isFirst, QWidget* content,
                  QWidget* parent = nullptr);

    // Nothing for a group without a title.
    SettingsText* titleText() const { return m_title; }
    QWidget* content() const { return m_content; }

private:
    SettingsText* m_title = nullptr;
    QWidget* m_content;
};

// A plain container that stacks widgets vertically or horizontally with a fixed spacing and
// no margins, as the panes compose their groups.
QWidget* makeStack(Qt::Orientation orientation, qreal spacing, std::initializer_list<QWidget*> widgets,
                   QWidget* parent = nullptr);

} // namespace tembrel
