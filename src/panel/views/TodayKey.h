#pragma once

#include "design/AnimatedValue.h"
#include "panel/views/PanelKey.h"

namespace tembrel {

class PressFeedback;

// The header's back-to-today key: a card-coloured disc with a dot, whose outline darkens and
// whose dot grows under the pointer; the dot dims while the list scrolls back to today.
class TodayKey : public PanelKey {
    Q_OBJECT

public:
    static constexpr double hoverDotScale = 1.2;
    static constexpr double scrollingDotOpacity = 0.35;

    explicit TodayKey(QWidget* parent = nullptr);

    void setScrollingToToday(bool scrolling);
    double dotOpacity() const { return m_dotOpacity.value(); }
    double dotScale() const { return 1 + (hoverDotScale - 1) * m_hover.value(); }
    QSize sizeHint() const override;

protected:
    void hoverChanged() override;
    void paintEvent(QPaintEvent* event) override;

private:
    AnimatedValue m_hover;
    AnimatedValue m_dotOpacity;
    PressFeedback* m_pressFeedback;
};

} // namespace tembrel
