#pragma once

#include "platform/DesktopPreferences.h"

#include <QObject>
#include <functional>

namespace tembrel {

// The desktop's wishes to reduce motion and transparency, read at creation and again whenever
// the application becomes active or the machine wakes; every refresh announces both values,
// changed or not. Main thread only.
class MotionPreferences : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency NOTIFY reduceTransparencyChanged)

public:
    static MotionPreferences& shared();

    bool reduceMotion() const { return m_reduceMotion; }
    bool reduceTransparency() const { return m_reduceTransparency; }

    void refresh();

    // Tests read the options from here instead of the desktop; an empty function restores it.
    using Reader = std::function<AccessibilityOptions()>;
    static void setReaderForTesting(Reader reader);

Q_SIGNALS:
    void reduceMotionChanged(bool reduceMotion);
    void reduceTransparencyChanged(bool reduceTransparency);

private:
    MotionPreferences();
    static AccessibilityOptions read();

    bool m_reduceMotion = false;
    bool m_reduceTransparency = false;
};

} // namespace tembrel
