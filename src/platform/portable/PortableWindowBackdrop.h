#pragma once

#include "platform/WindowBackdrop.h"

#include <QString>

namespace tembrel {

// What Qt alone tells of the compositor: nothing but the name of its platform plugin. A
// Wayland compositor always blends windows over what lies behind them (blur is not asked
// for); on any other platform translucency is not assumed, since transparent pixels without a
// compositor come out black.
class PortableWindowBackdrop final : public WindowBackdrop {
public:
    // Empty: the running application's platform, read at each question.
    explicit PortableWindowBackdrop(QString platformName = QString());

    bool isCompositing() const override;
    BackdropSupport requestBlurBehind(QWindow& window, const QRegion& region) override;

private:
    QString m_platformName;
};

} // namespace tembrel
