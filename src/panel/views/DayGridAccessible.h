#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace tembrel {

class DayCellView;
struct DayCellInputs;

// What a screen reader hears of a cell's change, judged from its inputs before and after.
struct DayCellAnnouncement {
    bool nameChanged = false;      // what the cell says of itself changed
    bool selectionChanged = false; // it joined or left the selection
    // The day the keyboard or the pointer has just moved to: the range's moving end, else the
    // selected day.
    bool takesFocus = false;

    friend bool operator==(const DayCellAnnouncement&, const DayCellAnnouncement&) = default;
};

// The screen-reader description of a month grid's object, else nullptr: each built month a table
// of week rows and weekday columns named by its month, each day a cell named in full words with
// its selected state. Registered by installPanelAccessibility().
QAccessibleInterface* dayGridAccessible(const QString& key, QObject* object);

// For a cell whose day stayed the same.
DayCellAnnouncement dayCellAnnouncement(const DayCellInputs& before, const DayCellInputs& now);
// Sends the cell's announcement to a listening screen reader; the focus follows once the turn of
// the event loop is over, and only within an active window. Nothing is sent while no reader
// listens or the cell is not shown.
void announceDayCellChange(DayCellView& cell, const DayCellInputs& before);

} // namespace tembrel
