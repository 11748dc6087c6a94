#pragma once

#include "design/LatinFont.h"

#include <QApplication>
#include <QByteArray>

// The one widget application of a benchmark process: offscreen unless a platform is named,
// with the bundled Latin face the panel draws with. A scale above 0 makes windows paint at that
// device pixel ratio, as on a high-density screen.
inline void startWidgetApplication(const char* benchmarkName, double scale = 0) {
    static QApplication* const app = [benchmarkName, scale] {
        static int argc = 1;
        static QByteArray name(benchmarkName);
        static char* argv[] = {name.data(), nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (scale > 0)
            qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
        auto* created = new QApplication(argc, argv);
        tembrel::LatinFont::registerBundledFace();
        return created;
    }();
    (void)app;
}
