#pragma once

#include "platform/WindowBackdrop.h"

namespace tembrel {

// X11: a compositor owns the _NET_WM_CM_S<screen> selection; KWin's blur effect announces
// itself with a _KDE_NET_WM_BLUR_BEHIND_REGION property on the root window and blurs behind
// the rectangles a window lists in its own property of that name.
class X11WindowBackdrop : public WindowBackdrop {
public:
    bool isCompositing() const override;
    BackdropSupport requestBlurBehind(QWindow& window, const QRegion& region) override;
};

} // namespace tembrel
