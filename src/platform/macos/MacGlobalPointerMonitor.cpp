#include "platform/GlobalPointerMonitor.h"

namespace tembrel {

// Watching other applications' clicks needs an AppKit global monitor, which this Qt build does
// not reach; the panel then closes when it loses the focus.
std::unique_ptr<GlobalPointerMonitor> GlobalPointerMonitor::create(QObject*) {
    return nullptr;
}

} // namespace tembrel
