#pragma once

#include "settings/SettingsColors.h"

#include <QAccessible>
#include <QFont>
#include <QWidget>

namespace tembrel {

// A text of the settings window in one of its colours. Wrapping texts grow to show all
// their lines; single-line texts shrink to 80 % of their size before they are truncated.
class SettingsText : public QWidget {
    Q_OBJECT

public:
    using ColorRole = QColor SettingsColors::*;
    enum class Lines { wrap, single };

    SettingsText(QString text, QFont font, ColorRole color, Lines lines = Lines::wrap,
                 QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setAlignment(Qt::Alignment alignment);
    // Heading for the window title; static text otherwise.
    QAccessible::Role accessibleRole() const { return m_role; }
    void setAccessibleRole(QAccessible::Role role) { m_role = role; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_lines == Lines::wrap; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    ColorRole m_color;
    Lines m_lines;
    Qt::Alignment m_alignment = Qt::AlignLeading | Qt::AlignVCenter;
    QAccessible::Role m_role = QAccessible::StaticText;
};

} // namespace tembrel
