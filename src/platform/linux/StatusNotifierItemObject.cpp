/*
 * Keeps the state a tray host reads and announces changes to it: each setter stores its value
 * before it emits the matching signal. Clicks arrive as D-Bus calls and leave as plain signals for
 * the owner.
 */
#include "platform/linux/StatusNotifierItemObject.h"

namespace tembrel {

StatusNotifierItemObject::StatusNotifierItemObject(QObject* parent) : QObject(parent) {
    registerDBusTrayTypes();
}

DBusToolTip StatusNotifierItemObject::toolTip() const {
    return DBusToolTip{QString(), {}, m_toolTipText, QString()};
}

void StatusNotifierItemObject::setIcons(const DBusIconPixmapList& icons) {
    m_icons = icons;
    // Unlike the text setters, this one announces every call, even with the same images.
    Q_EMIT NewIcon();
}

void StatusNotifierItemObject::setToolTipText(const QString& text) {
    if (text == m_toolTipText)
        return;
    m_toolTipText = text;
    Q_EMIT NewToolTip();
}

void StatusNotifierItemObject::setLabel(const QString& text) {
    if (text == m_label)
        return;
    m_label = text;
    Q_EMIT XAyatanaNewLabel(m_label, m_label);
}

void StatusNotifierItemObject::Activate(int x, int y) {
    Q_EMIT activateRequested(x, y);
}

void StatusNotifierItemObject::SecondaryActivate(int x, int y) {
    // Ends in the same signal as Activate, so the owner cannot tell the two clicks apart.
    Q_EMIT activateRequested(x, y);
}

void StatusNotifierItemObject::ContextMenu(int x, int y) {
    Q_EMIT contextMenuRequested(x, y);
}

// Accepted and ignored, so a host that forwards scrolling gets an ordinary reply.
void StatusNotifierItemObject::Scroll(int, const QString&) {}

} // namespace tembrel
