#pragma once

namespace tembrel {

// The rule closeAndUnpin() follows: a visible panel is unpinned only once it has left the
// screen, so that it does not change its look on the way out; a hidden one at once.
class PanelClosePlan {
public:
    enum Value { unpinNow, unpinAfterExit };

    static constexpr Value plan(bool panelVisible) { return panelVisible ? unpinAfterExit : unpinNow; }
};

} // namespace tembrel
