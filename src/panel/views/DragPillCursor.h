#pragma once

#include <Qt>

namespace tembrel {

// The cursor the drag pill asks for.
class DragPillCursor {
public:
    enum Value { none, openHand, closedHand };

    constexpr DragPillCursor(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // A held pill keeps the closed hand wherever the pointer goes.
    static constexpr DragPillCursor state(bool pointerOverPill, bool pressed) {
        return pressed ? closedHand : pointerOverPill ? openHand : none;
    }

    constexpr Qt::CursorShape shape() const {
        switch (m_value) {
        case openHand:
            return Qt::OpenHandCursor;
        case closedHand:
            return Qt::ClosedHandCursor;
        case none:
            break;
        }
        return Qt::ArrowCursor;
    }

private:
    Value m_value;
};

} // namespace tembrel
