#pragma once

#include "design/AnimatedValue.h"
#include "panel/views/PanelKey.h"

namespace tembrel {

class PressSink;

// The header's pin key: a round cap, raised while the panel floats and sunken while it is
// pinned, with the pin glyph that morphs into a struck-through pin when pinned. The cap sinks
// by a point while held. Hover, press and click all answer to the cap's circle only, not to the
// shadow's room around it. It follows the pin setting; a click asks to toggle it.
class PinButton : public PanelKey {
    Q_OBJECT

public:
    // Room around the cap for its shadow.
    static constexpr double shadowRoom = 12;

    explicit PinButton(QWidget* parent = nullptr);

    bool isPinned() const { return m_pinned; }
    // The morph's progress now: 0 a plain pin, 1 struck through.
    double iconProgress() const { return m_iconProgress.value(); }
    QRectF capRect() const;
    bool isSinking() const;
    QSize sizeHint() const override;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followPinState(bool animated);

    bool m_pinned = false;
    AnimatedValue m_iconProgress;
    AnimatedValue m_sunken; // the cap's look, 0 raised … 1 sunken
    PressSink* m_pressSink;
};

} // namespace tembrel
