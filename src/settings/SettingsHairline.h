#pragma once

#include <QWidget>

namespace tembrel {

// A full-width line of the border colour, one point thick, with space above it.
class SettingsHairline : public QWidget {
    Q_OBJECT

public:
    explicit SettingsHairline(qreal topMargin = 0, QWidget* parent = nullptr);

    qreal topMargin() const { return m_topMargin; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_topMargin;
};

// The hairline between two groups of a pane.
class SettingsGroupSeparator : public SettingsHairline {
    Q_OBJECT

public:
    explicit SettingsGroupSeparator(QWidget* parent = nullptr);
};

} // namespace tembrel
