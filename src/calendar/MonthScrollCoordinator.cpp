/*
 * Moves the month list and keeps its month slots and their data in step with the viewport. Bounds
 * changes estimate a velocity, request grids to suit it and rearrange the slots; once they pause
 * for the idle delay, commitViewport records the centre month and fills gaps. Orders from the view
 * model end in performScroll, which jumps or runs a spring. While m_programmaticTarget is set,
 * bounds changes neither request data nor start the idle timer, and completeProgrammaticScroll
 * does the commit instead.
 */
#include "calendar/MonthScrollCoordinator.h"

#include "calendar/CalendarViewModel.h"
#include "calendar/MonthScrollSurface.h"
#include "model/CalendarDateRange.h"
#include "model/MonthLayoutIndex.h"
#include "model/MonthPrefetchPlanner.h"
#include "model/ScrollTuning.h"
#include "model/SystemLog.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace tembrel {

namespace {

constexpr IndexRange allMonths{CalendarDateRange::minIndex, CalendarDateRange::maxIndex};
// The spring may run at most this many responses of simulated time.
constexpr double hardCapResponses = 2.6;
// Smaller moves are not worth animating.
constexpr double minAnimatedDistance = 0.5;

int clampIndex(int index) {
    return CalendarDateRange::clamp(index);
}

const MonthLayoutIndex& layout() {
    return MonthLayoutIndex::shared();
}

} // namespace

// The clock's zero is the first call, so only differences between readings carry meaning.
double MonthScrollCoordinator::systemUptime() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return double(clock.nsecsElapsed()) / 1e9;
}

MonthScrollCoordinator::MonthScrollCoordinator(MonthScrollSurface& surface, CalendarViewModel& vm,
                                               Uptime uptime, QObject* parent)
    : QObject(parent), m_surface(surface), m_vm(&vm), m_uptime(std::move(uptime)) {
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setTimerType(Qt::PreciseTimer);
    m_idleTimer.setInterval(int(std::lround(Constants::scrollIdleDelay * 1000)));
    connect(&m_idleTimer, &QTimer::timeout, this, &MonthScrollCoordinator::idleTimerFired);

    // An order left in the view model is dropped before the connection below exists, so it is not
    // carried out here.
    vm.setScrollRequest(std::nullopt);
    m_initialCenterIndex = clampIndex(vm.centerMonthIndex());
    m_dataRange = vm.monthBlocks().dataRange();

    // Each order is carried out on a later turn, as it was when it was given.
    connect(&vm, &CalendarViewModel::scrollRequestChanged, this, [this] {
        // The queued call holds its own copy of the order, so it still runs if the request is
        // cleared before its turn.
        const std::optional<ScrollRequest> request = m_vm ? m_vm->scrollRequest() : std::nullopt;
        if (!request)
            return;
        QMetaObject::invokeMethod(
            this, [this, order = *request] { carryOut(order); }, Qt::QueuedConnection);
    });
    // Queued, so a month stored by ensure reaches its slot through this path only on a later turn;
    // code that needs it at once calls refreshSlot itself.
    connect(&vm.monthBlocks(), &MonthBlockCache::monthBlockReady, this,
            &MonthScrollCoordinator::refreshSlotIfPresent, Qt::QueuedConnection);
    connect(&vm.monthBlocks(), &MonthBlockCache::monthBlockEvicted, this,
            &MonthScrollCoordinator::refreshSlotIfPresent, Qt::QueuedConnection);

    // Built synchronously, so the slots made by the first scroll, which is queued below, find
    // their grids in the cache.
    vm.monthBlocks().prewarm(vm.centerMonthIndex());
    applyInitialCenterOffset();
}

MonthScrollCoordinator::~MonthScrollCoordinator() = default;

std::optional<int> MonthScrollCoordinator::viewportCenterIndex() const {
    const double height = m_surface.viewportHeight();
    if (height <= 0)
        return std::nullopt;
    return layout().monthIndex(height / 2 + m_surface.offsetY());
}

bool MonthScrollCoordinator::shouldMaterialize(int index) const {
    const std::optional<int> center = viewportCenterIndex();
    return center && std::abs(clampIndex(index) - clampIndex(*center)) <=
                         std::max(0, Constants::viewportMonthsEachSide);
}

// m_gridMonths holds the months whose slot was given both a block and leave to build its grid;
// updateSlotMembership uses it to find grids to take down. The caller must have checked m_vm.
void MonthScrollCoordinator::showInSlot(MonthSlot& slot, int index) {
    std::optional<MonthBlock> block = m_vm->monthBlocks().cached(index);
    const bool materialize = shouldMaterialize(index);
    if (block && materialize)
        m_gridMonths.insert(index);
    else
        m_gridMonths.erase(index);
    slot.show(index, block, materialize);
}

void MonthScrollCoordinator::refreshSlot(int index) {
    const auto found = m_slots.find(index);
    if (found == m_slots.end() || !m_vm)
        return;
    showInSlot(*found->second, index);
}

void MonthScrollCoordinator::refreshSlotIfPresent(int index) {
    refreshSlot(clampIndex(index));
}

// Keeps one slot for each month of the window around the centre. An unchanged centre returns at
// once, which makes it cheap to call on every bounds change, but also means that new data for the
// same centre has to come in through refreshSlot.
void MonthScrollCoordinator::updateSlotMembership(int around) {
    if (!m_vm)
        return;
    const int c = clampIndex(around);
    if (m_renderedCenter == c)
        return;
    m_renderedCenter = c;
    const IndexRange window = MonthLayoutIndex::window(c);

    std::vector<int> outside;
    for (const auto& [index, slot] : m_slots) {
        if (!window.contains(index))
            outside.push_back(index);
    }
    // Released before the loop below takes slots, so a month entering the window reuses one that
    // has just left it.
    for (int index : outside) {
        MonthSlot* slot = m_slots.at(index);
        m_slots.erase(index);
        m_gridMonths.erase(index);
        slot->show(index, std::nullopt, false);
        m_recycleBin.push_back(slot);
    }

    for (int i = window.lower; i <= window.upper; ++i) {
        if (m_slots.contains(i))
            continue;
        MonthSlot* slot = nullptr;
        if (!m_recycleBin.empty()) {
            slot = m_recycleBin.back();
            m_recycleBin.pop_back();
        } else {
            slot = m_surface.createSlot();
        }
        showInSlot(*slot, i);
        slot->place(layout().topY(i), layout().height(i));
        m_slots.emplace(i, slot);
    }

    // The materialise flag follows the viewport, which may not be at c yet: grids that have
    // moved away from it go back to skeletons, which keeps grids alive only near the centre.
    std::vector<int> stale;
    // Copied out first, because refreshSlot changes m_gridMonths through showInSlot.
    std::copy_if(m_gridMonths.begin(), m_gridMonths.end(), std::back_inserter(stale),
                 [this](int index) { return !shouldMaterialize(index); });
    for (int index : stale)
        refreshSlot(index);
    const int each = Constants::viewportMonthsEachSide;
    // Months that kept their slot may have been skeletons until now. Clamping shortens the loop at
    // either end of the calendar.
    for (int i = clampIndex(c - each); i <= clampIndex(c + each); ++i)
        refreshSlot(i);
}

IndexRange MonthScrollCoordinator::updateDataWindow(int center, double velocity) {
    const MonthPrefetchPlanner::Tuning tuning{
        .behind = Constants::prefetchBehindMonths,
        .minAhead = Constants::prefetchMinAheadMonths,
        .maxAhead = Constants::prefetchMaxAheadMonths,
        .monthHeight = Constants::prefetchMonthHeight,
    };
    const IndexRange range =
        MonthPrefetchPlanner::dataWindow(center, velocity, m_programmaticTargetRange, allMonths, tuning);
    // The cache keeps the months of its last two wishes when it trims a long scroll. Reporting the
    // same window twice would make both wishes equal and lose the earlier one.
    if (range != m_dataRange) {
        m_dataRange = range;
        if (m_vm)
            m_vm->monthBlocks().updateDataWindow(center, range, false);
    }
    return range;
}

// The whole range may be asked for each time, as the cache ignores months that are already built
// or pending. The caller must have checked m_vm.
void MonthScrollCoordinator::requestBlocks(IndexRange range, int center) {
    for (int i : MonthPrefetchPlanner::fetchOrder(range, center))
        m_vm->monthBlocks().request(i);
}

void MonthScrollCoordinator::handleBoundsChange() {
    const double y = m_surface.offsetY();
    const double t = m_uptime();
    double velocity = 0;
    // Velocity is offset per second: 300 in 0.1 s gives 3000. The first sample, or one without
    // elapsed time, counts as standing still.
    if (m_lastSampleOffsetY && m_lastSampleTime) {
        const double dt = t - *m_lastSampleTime;
        velocity = dt > 0 ? (y - *m_lastSampleOffsetY) / dt : 0;
        if (std::abs(velocity) > Constants::maxPlausibleScrollVelocity)
            velocity = 0; // a jump, not a scroll
    }
    m_lastSampleOffsetY = y;
    m_lastSampleTime = t;

    // During a programmatic scroll the data window stays where performScroll put it, around the
    // target, and the months passed on the way are not requested. The slots still follow the
    // viewport.
    const std::optional<int> center = viewportCenterIndex();
    if (!m_programmaticTarget && m_vm && center)
        requestBlocks(updateDataWindow(*center, velocity), *center);
    if (center)
        updateSlotMembership(*center);
    // Each change restarts the timer, so it fires only after a full delay without movement.
    if (!m_programmaticTarget)
        m_idleTimer.start();
}

void MonthScrollCoordinator::idleTimerFired() {
    if (m_programmaticTarget)
        return;
    if (const std::optional<int> center = viewportCenterIndex())
        commitViewport(*center);
}

// Brings the list to rest at a centre month. Missing visible months are built on the spot, the
// rest of the window is left to the background worker, and the cache is then trimmed. Without a
// view model or a viewport height nothing is committed.
void MonthScrollCoordinator::commitViewport(int center) {
    const double height = m_surface.viewportHeight();
    if (!m_vm || height <= 0)
        return;
    CalendarViewModel& vm = *m_vm;
    MonthBlockCache& blocks = vm.monthBlocks();
    const double y = m_surface.offsetY();
    const IndexRange visible = layout().visibleIndexRange(y, y + height);

    if (vm.centerMonthIndex() != center)
        vm.setCenterMonthIndex(center);
    updateSlotMembership(center);

    for (int m = visible.lower; m <= visible.upper; ++m) {
        if (blocks.cached(m))
            continue;
        systemLog(QStringLiteral("[tembrel] 可视区月份 %1 在滚停后仍无数据，已同步补建").arg(m));
        blocks.ensure(m);
        refreshSlot(m);
    }
    const IndexRange window = MonthLayoutIndex::window(center);
    for (int m = window.lower; m <= window.upper; ++m) {
        if (!visible.contains(m))
            blocks.request(m);
    }
    // updateSlotMembership returns early for a centre it has already rendered, so the visible
    // slots are refreshed regardless.
    for (int m = visible.lower; m <= visible.upper; ++m)
        refreshSlot(m);

    // Settling shrinks the retention window, so it must come before evict, which reads it. With a
    // window of 98 to 106, evict does nothing while the cache holds nine months or fewer.
    blocks.updateDataWindow(center, m_dataRange, true);
    blocks.evict(blocks.retentionRange());
}

void MonthScrollCoordinator::carryOut(const ScrollRequest& request) {
    switch (request.kind()) {
    case ScrollRequest::Kind::scroll:
        performScroll(request.to(), request.style());
        break;
    case ScrollRequest::Kind::today: {
        const ScrollStyle used = performScroll(request.to(), request.style());
        // Set after performScroll because an instant move has by then completed and cleared the
        // flag. An animated one clears it later, when its queued completion runs.
        if (m_vm)
            m_vm->setScrollingToToday(used == ScrollStyle::animated);
        break;
    }
    case ScrollRequest::Kind::page:
        page(request.delta());
        break;
    }
}

// The first press centres the month under the viewport centre, the next ones move by months.
// Compared with the reachable offset, so that at the two ends of the range, where no month can
// sit in the middle of the viewport, paging still moves on.
void MonthScrollCoordinator::page(int delta) {
    const double height = m_surface.viewportHeight();
    const std::optional<int> center = viewportCenterIndex();
    if (!m_vm)
        return;
    if (!center || height <= 0) {
        m_vm->setScrollRequest(std::nullopt); // dropped: there is nothing to page yet
        return;
    }
    const double centred = layout().clampOffsetY(layout().centerOffsetY(*center, height), height);
    const bool isCentred = std::abs(m_surface.offsetY() - centred) <= Constants::centerAlignmentTolerance;
    // With month 100 under the centre but out of line, a press with delta 1 goes to 100, and the
    // next one, once it is aligned, to 101.
    const int target = isCentred ? clampIndex(*center + delta) : *center;
    // A page order is cleared before its scroll starts, while the other orders keep their request
    // until the scroll completes.
    m_vm->setScrollRequest(std::nullopt);
    performScroll(target, ScrollStyle::animated);
}

// Returns the style really used: an animated request over a distance of 0.5 or less becomes
// instant, and without a viewport height the request is dropped.
ScrollStyle MonthScrollCoordinator::performScroll(int index, ScrollStyle style) {
    const double height = m_surface.viewportHeight();
    if (height <= 0) {
        if (m_vm)
            m_vm->setScrollRequest(std::nullopt);
        return ScrollStyle::instant;
    }
    const int c = clampIndex(index);
    const double target = layout().clampOffsetY(layout().centerOffsetY(c, height), height);
    const double from = m_surface.offsetY();

    // Token and target are set before the offset moves, so the bounds changes that follow count as
    // part of this scroll. The new token also makes a completion still queued for an earlier
    // scroll return without effect.
    const int token = ++m_programmaticToken;
    m_programmaticTarget = c;
    const double distance = std::abs(target - from);
    const bool animate = distance > minAnimatedDistance && style == ScrollStyle::animated;
    // A spring starts where the viewport is: the months in view keep their views, and those
    // around the target are made as the viewport comes near them. An instant move happens
    // before the next paint.
    if (!animate)
        updateSlotMembership(c);

    const int radius = Constants::prefetchTargetRadiusMonths;
    // Must be set before updateDataWindow, which passes it to the planner. A radius of 2 around
    // month 100 would give 98 to 102.
    m_programmaticTargetRange = IndexRange{clampIndex(c - radius), clampIndex(c + radius)};
    const IndexRange range = updateDataWindow(c, 0);
    if (m_vm)
        requestBlocks(range, c);

    if (animate) {
        // Longer moves get a slower spring within the two limits: a distance of 3000 at a speed of
        // 6000 would ask for a response of 0.5 s.
        const double response = std::clamp(distance / Constants::scrollSpeed, Constants::minScrollResponse,
                                           Constants::maxScrollResponse);
        startSpring(target, response, token);
        return ScrollStyle::animated;
    }
    m_surface.setOffsetY(target);
    completeProgrammaticScroll(token, std::nullopt);
    return ScrollStyle::instant;
}

void MonthScrollCoordinator::handleUserScrollTakeover() {
    if (!m_programmaticTarget)
        return;
    if (m_scrollDriver)
        m_scrollDriver->stop();
    // Commits the month now under the centre, not the target, so the list stays where the user
    // took hold of it. A completion the spring had already queued finds no target and returns.
    completeProgrammaticScroll(m_programmaticToken, viewportCenterIndex());
}

void MonthScrollCoordinator::applyInitialCenterOffset() {
    if (!m_vm)
        return;
    const int c = m_initialCenterIndex.value_or(clampIndex(m_vm->centerMonthIndex()));
    m_initialCenterIndex.reset();
    // Runs on a later turn, once the constructor is done, with the month chosen now; a viewport
    // that has no height by then is not scrolled.
    QMetaObject::invokeMethod(
        this,
        [this, c] {
            if (m_surface.viewportHeight() > 0)
                performScroll(c, ScrollStyle::instant);
        },
        Qt::QueuedConnection);
}

void MonthScrollCoordinator::startSpring(double target, double response, int token) {
    m_scrollDriver.reset(); // a replaced spring never settles
    // A response of 0.5 s gives an angular frequency of about 12.6 per second and, with the cap of
    // 2.6 responses, at most 1.3 s of simulated time.
    const double omega = 2 * std::numbers::pi / response;
    m_scrollDriver = std::make_unique<ProgrammaticScrollDriver>(
        hardCapResponses * response, omega, [this](double y) { m_surface.setOffsetY(y); },
        [this, token] {
            // Queued because completion destroys m_scrollDriver, which must not happen inside the
            // driver's own callback.
            QMetaObject::invokeMethod(
                this, [this, token] { completeProgrammaticScroll(token, std::nullopt); },
                Qt::QueuedConnection);
        });
    m_scrollDriver->start(m_surface.offsetY(), target);
}

// Ends a scroll once: a stale token or a target already cleared makes the call a no-op. The target
// and its range are reset before the commit, so later bounds changes are handled as ordinary
// scrolling again.
void MonthScrollCoordinator::completeProgrammaticScroll(int token, std::optional<int> commitIndex) {
    if (token != m_programmaticToken || !m_programmaticTarget)
        return;
    const int target = *m_programmaticTarget;
    m_programmaticTarget.reset();
    m_programmaticTargetRange.reset();
    m_idleTimer.stop();
    m_scrollDriver.reset();

    commitViewport(commitIndex.value_or(target));
    // With the target range gone, the data window is worked out afresh around the real centre at
    // rest. This follows the commit, which still settles the cache on the window used during the
    // scroll.
    if (const std::optional<int> center = viewportCenterIndex())
        updateDataWindow(*center, 0);
    if (m_vm) {
        m_vm->setScrollingToToday(false);
        m_vm->setScrollRequest(std::nullopt);
    }
}

} // namespace tembrel
