#pragma once

#include "design/LucideGlyph.h"
#include "settings/SettingsText.h"

#include <QWidget>

namespace tembrel {

// A line icon at a fixed size in one of the settings colours, for a place in a layout.
class SettingsGlyph : public QWidget {
    Q_OBJECT

public:
    SettingsGlyph(LucideGlyph glyph, qreal size, SettingsText::ColorRole color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LucideGlyph m_glyph;
    qreal m_size;
    SettingsText::ColorRole m_color;
};

} // namespace tembrel
