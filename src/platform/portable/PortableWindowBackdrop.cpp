/*
 * Judges translucency from the name of the Qt platform plugin, and answers blur requests from that
 * same judgement.
 */
#include "platform/portable/PortableWindowBackdrop.h"

#include <QGuiApplication>

namespace tembrel {

PortableWindowBackdrop::PortableWindowBackdrop(QString platformName)
    : m_platformName(std::move(platformName)) {}

bool PortableWindowBackdrop::isCompositing() const {
    const QString platform = m_platformName.isEmpty() ? QGuiApplication::platformName() : m_platformName;
    // "wayland", "wayland-egl", "wayland-brcm" ...
    return platform == QLatin1String("wayland") || platform.startsWith(QLatin1String("wayland-"));
}

BackdropSupport PortableWindowBackdrop::requestBlurBehind(QWindow&, const QRegion&) {
    return isCompositing() ? BackdropSupport::translucent : BackdropSupport::opaque;
}

} // namespace tembrel
