#include "platform/WindowBackdrop.h"

namespace tembrel {

namespace {

// The window server always composites; a blurred backdrop would need a visual-effect view
// (Objective-C), so translucent windows get the denser material without blur.
class MacWindowBackdrop : public WindowBackdrop {
public:
    bool isCompositing() const override { return true; }
    BackdropSupport requestBlurBehind(QWindow&, const QRegion&) override {
        return BackdropSupport::translucent;
    }
};

} // namespace

WindowBackdrop& WindowBackdrop::shared() {
    static MacWindowBackdrop instance;
    return instance;
}

} // namespace tembrel
