#pragma once

#include "design/AnimatedValue.h"

#include <QAbstractButton>

namespace tembrel {

class PressFeedback;

// The pinned panel's red close button; the white cross shows while the pointer is on it.
// Only the disc takes clicks.
class CloseButton : public QAbstractButton {
    Q_OBJECT

public:
    // Room around the disc for the title bar item's one-point movement.
    static constexpr double margin = 1;
    static constexpr double pressedScale = 0.9;
    static constexpr double pressedOpacity = 0.9;

    explicit CloseButton(QWidget* parent = nullptr);

    double crossOpacity() const { return m_crossOpacity.value(); }
    const PressFeedback& pressFeedback() const { return *m_pressFeedback; }
    QRectF discRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    AnimatedValue m_crossOpacity;
    PressFeedback* m_pressFeedback;
};

} // namespace tembrel
