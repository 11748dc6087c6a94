#pragma once

class QRegion;
class QWindow;

namespace tembrel {

// What a window with an alpha channel can show behind its translucent parts.
enum class BackdropSupport {
    opaque,      // no compositor: transparent pixels come out black, draw an opaque surface
    translucent, // composited, but nothing blurs what lies behind the window
    blurred,     // composited, and the compositor blurs the desktop behind the given region
};

// The compositor's side of translucent windows.
class WindowBackdrop {
public:
    static WindowBackdrop& shared();
    virtual ~WindowBackdrop() = default;

    // Whether a compositor blends windows over what lies behind them.
    virtual bool isCompositing() const = 0;

    // Asks the compositor to blur what lies behind `region` (the window's logical coordinates)
    // and says what the window can show there. An empty region withdraws the request. A window
    // that gets a new native window must ask again.
    virtual BackdropSupport requestBlurBehind(QWindow& window, const QRegion& region) = 0;
};

} // namespace tembrel
