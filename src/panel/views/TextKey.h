#pragma once

#include "design/Palette.h"
#include "panel/views/PanelKey.h"

#include <QFont>

namespace tembrel {

class PressFeedback;

// A key that is a word or a sign in a colour, shrinking to `pressedScale` while held.
class TextKey : public PanelKey {
    Q_OBJECT

public:
    TextKey(const QString& text, const QFont& font, Palette color, double horizontalPadding,
            double pressedScale, const QString& label, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    const PressFeedback& pressFeedback() const { return *m_pressFeedback; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    Palette m_color;
    double m_horizontalPadding;
    PressFeedback* m_pressFeedback;
};

} // namespace tembrel
