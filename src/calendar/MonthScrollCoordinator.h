#pragma once

#include "calendar/ProgrammaticScrollDriver.h"
#include "calendar/ScrollRequest.h"
#include "model/IndexRange.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace tembrel {

class CalendarViewModel;
class MonthScrollSurface;
class MonthSlot;

// Runs the continuous month list: turns scroll offsets into months, keeps a view (slot) only
// for the months around the viewport and recycles the others, asks the view model's block
// cache for the months ahead of the scrolling direction, commits the viewport once scrolling
// has rested, and carries out the model's scroll orders, at once or with the spring driver.
// Main thread only. The surface must outlive the coordinator.
class MonthScrollCoordinator : public QObject {
    Q_OBJECT

public:
    // Seconds on a monotonic clock, for the scroll velocity.
    using Uptime = std::function<double()>;
    static double systemUptime();

    // Takes over the model's scroll orders (an order made before the list existed is dropped),
    // builds the blocks around the centre month at once and centres it on the next turn of the
    // event loop once the viewport has a height.
    MonthScrollCoordinator(MonthScrollSurface& surface, CalendarViewModel& vm, Uptime uptime = systemUptime,
                           QObject* parent = nullptr);
    ~MonthScrollCoordinator() override;

    std::optional<int> viewportCenterIndex() const;
    // Only the months within two of the viewport centre show real grids.
    bool shouldMaterialize(int index) const;

    void updateSlotMembership(int around);
    IndexRange updateDataWindow(int center, double velocity);
    void commitViewport(int center);
    ScrollStyle performScroll(int index, ScrollStyle style);
    void handleUserScrollTakeover();
    void applyInitialCenterOffset();
    void startSpring(double target, double response, int token);
    void completeProgrammaticScroll(int token, std::optional<int> commitIndex);

    // The steps of one offset change; the surface's owner delivers each change here on a later
    // turn of the event loop.
    Q_SLOT void handleBoundsChange();

    // Observed state.
    const std::map<int, MonthSlot*>& slots() const { return m_slots; }
    const std::vector<MonthSlot*>& recycleBin() const { return m_recycleBin; }
    std::optional<int> programmaticTarget() const { return m_programmaticTarget; }
    int programmaticToken() const { return m_programmaticToken; }
    std::optional<IndexRange> programmaticTargetRange() const { return m_programmaticTargetRange; }
    const ProgrammaticScrollDriver* scrollDriver() const { return m_scrollDriver.get(); }
    bool isIdleTimerRunning() const { return m_idleTimer.isActive(); }
    IndexRange dataRange() const { return m_dataRange; }

private:
    void carryOut(const ScrollRequest& request);
    void page(int delta);
    // Shows the month's block or skeleton in the slot, keeping m_gridMonths up to date.
    void showInSlot(MonthSlot& slot, int index);
    void refreshSlot(int index);
    void refreshSlotIfPresent(int index);
    void requestBlocks(IndexRange range, int center);
    void idleTimerFired();

    MonthScrollSurface& m_surface;
    QPointer<CalendarViewModel> m_vm;
    Uptime m_uptime;
    std::map<int, MonthSlot*> m_slots;
    std::set<int> m_gridMonths;           // the slots' months that show a grid
    std::vector<MonthSlot*> m_recycleBin; // last in, first out
    std::optional<int> m_renderedCenter;
    std::optional<int> m_programmaticTarget;
    int m_programmaticToken = 0;
    std::unique_ptr<ProgrammaticScrollDriver> m_scrollDriver;
    QTimer m_idleTimer;
    std::optional<double> m_lastSampleOffsetY;
    std::optional<double> m_lastSampleTime;
    IndexRange m_dataRange;
    std::optional<IndexRange> m_programmaticTargetRange;
    std::optional<int> m_initialCenterIndex;
};

} // namespace tembrel
