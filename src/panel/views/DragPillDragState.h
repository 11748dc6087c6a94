#pragma once

#include <QObject>

namespace tembrel {

// Whether the title bar's drag pill is held down; shared by the pill, the cursor and the
// panel controller, which clears it when the panel has left the screen. Main thread only.
class DragPillDragState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPressed READ isPressed NOTIFY isPressedChanged)

public:
    static DragPillDragState& shared();

    bool isPressed() const { return m_isPressed; }
    // Announces only real changes.
    void setPressed(bool pressed);

Q_SIGNALS:
    void isPressedChanged(bool isPressed);

private:
    DragPillDragState() = default;

    bool m_isPressed = false;
};

} // namespace tembrel
