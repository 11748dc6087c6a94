/*
 * Keeps one process-wide answer, never destroyed, and stores a new value before signalling it;
 * repeats stay silent.
 */
#include "platform/TrayPresentation.h"

namespace tembrel {

TrayPresentation& TrayPresentation::shared() {
    static auto* const presentation = new TrayPresentation;
    return *presentation;
}

void TrayPresentation::publish(TrayDisplay display) {
    if (display == m_display)
        return;
    m_display = display;
    Q_EMIT changed(display);
}

} // namespace tembrel
