#include "panel/views/DragPillDragState.h"

namespace tembrel {

DragPillDragState& DragPillDragState::shared() {
    static auto* const instance = new DragPillDragState; // lives as long as the process
    return *instance;
}

void DragPillDragState::setPressed(bool pressed) {
    if (pressed == m_isPressed)
        return;
    m_isPressed = pressed;
    Q_EMIT isPressedChanged(pressed);
}

} // namespace tembrel
