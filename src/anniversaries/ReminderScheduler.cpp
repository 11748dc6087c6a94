/*
 * Drives the reminders in a loop: replan() asks the planner what is due, hands it to the show
 * callback and aims the timer at the next look. Each reminder's keys are in flight until the
 * callback answers, then either join the fired ones or start a wait before the retry. List changes
 * and the timer both lead back to replan(), which can be called at any time.
 */
#include "anniversaries/ReminderScheduler.h"

#include "anniversaries/AnniversaryBook.h"
#include "anniversaries/AnniversaryTexts.h"

#include <QPointer>
#include <algorithm>

namespace tembrel {

namespace {

constexpr double retrySeconds = 5 * 60;
// Timers wait on a clock that stops during sleep and misses clock changes; a fresh plan now and
// then keeps the aim true even when nothing announces those.
constexpr double longestWaitSeconds = 60 * 60;

} // namespace

ReminderScheduler::ReminderScheduler(const AnniversaryBook& book, QString firedPath, Show show,
                                     QObject* parent)
    : QObject(parent), m_book(book), m_fired(std::move(firedPath)), m_show(std::move(show)) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ReminderScheduler::replan);
    connect(&book, &AnniversaryBook::changed, this, &ReminderScheduler::replan);
}

void ReminderScheduler::replan() {
    const Date now = Date::now();
    const std::vector<Anniversary>& anniversaries = m_book.anniversaries();
    const ReminderPlan plan = ReminderPlanner::plan(
        anniversaries,
        [this](const QString& key) { return m_fired.contains(key) || m_inFlight.contains(key); }, now);
    // During the wait after a refusal nothing is shown, not even reminders that fell due since;
    // only the timer is aimed again.
    const bool waiting = m_retryAfter && now < *m_retryAfter;
    if (!waiting) {
        m_retryAfter.reset();
        for (const DueReminder& due : plan.due)
            show(anniversaries[std::size_t(due.index)], due, now);
    }
    Date next = now.addingSeconds(longestWaitSeconds);
    if (plan.nextInstant)
        next = std::min(next, *plan.nextInstant);
    // Checked after the loop because an answer that comes before show() returns may have set it.
    if (m_retryAfter)
        next = std::min(next, *m_retryAfter);
    m_nextCheck = next;
    m_timer.start(int(std::clamp<qint64>(next.msecsSinceEpoch() - now.msecsSinceEpoch(), 0,
                                         qint64(longestWaitSeconds * 1000))));
}

void ReminderScheduler::show(const Anniversary& anniversary, const DueReminder& due, Date now) {
    // Marked before the handover, since the answer may come at once and has to find them there to
    // remove.
    for (const QString& key : due.keys)
        m_inFlight.insert(key);
    const Notice notice{anniversary.name,
                        AnniversaryTexts::reminderBody(anniversary, due.occurrence, now.chinaDate())};
    // The answer may come after the scheduler is gone, hence the guarded pointer, and after the
    // plan is gone, hence the copied keys.
    m_show(notice, [self = QPointer(this), keys = due.keys](bool shown) {
        if (!self)
            return;
        for (const QString& key : keys)
            self->m_inFlight.remove(key);
        if (shown) {
            self->m_fired.add(keys, Date::now().chinaDate());
            return;
        }
        // The first refusal sets the time and further ones leave it, so several refused together
        // share one retry.
        if (!self->m_retryAfter) {
            self->m_retryAfter = Date::now().addingSeconds(retrySeconds);
            self->replan();
        }
    });
}

} // namespace tembrel
