/*
 * Keeps two accessibility options cached in one shared object, so that looking them up costs no
 * desktop query. Activation and wake signals queue a refresh, which fetches both through read()
 * and then emits.
 */
#include "design/MotionPreferences.h"

#include <QGuiApplication>

namespace tembrel {

namespace {

MotionPreferences::Reader& testReader() {
    static MotionPreferences::Reader reader;
    return reader;
}

} // namespace

MotionPreferences& MotionPreferences::shared() {
    static auto* const instance = new MotionPreferences; // lives as long as the process
    return *instance;
}

MotionPreferences::MotionPreferences() {
    const AccessibilityOptions options = read();
    m_reduceMotion = options.reduceMotion;
    m_reduceTransparency = options.reduceTransparency;

    // Refresh after the event that announced activation or wake has been handled.
    const auto refreshSoon = [this] {
        QMetaObject::invokeMethod(this, &MotionPreferences::refresh, Qt::QueuedConnection);
    };
    // The application object must exist before the first shared() call, or activation is never
    // connected.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [refreshSoon](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        refreshSoon();
                });
    }
    connect(&DesktopPreferences::shared(), &DesktopPreferences::systemDidWake, this, refreshSoon);
}

void MotionPreferences::refresh() {
    const AccessibilityOptions options = read();
    // Each value is stored before its own signal, so listeners read the new one; during the first
    // signal reduceTransparency() still returns the earlier value.
    m_reduceMotion = options.reduceMotion;
    Q_EMIT reduceMotionChanged(m_reduceMotion);
    m_reduceTransparency = options.reduceTransparency;
    Q_EMIT reduceTransparencyChanged(m_reduceTransparency);
}

void MotionPreferences::setReaderForTesting(Reader reader) {
    // Takes effect at the next read, so a shared object that already exists needs a refresh().
    testReader() = std::move(reader);
}

AccessibilityOptions MotionPreferences::read() {
    if (testReader())
        return testReader()();
    return DesktopPreferences::shared().accessibilityOptions();
}

} // namespace tembrel
