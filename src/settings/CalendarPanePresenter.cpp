/*
 * Connects the view's requests to the store and the store's state back to the view. A request
 * signal becomes a store call, and show() refills the view whenever the store or the feeds signal
 * a change, so handlers do not touch the rows themselves. Adding a calendar is the one request
 * that also answers the view directly, because the form has to know whether its address was
 * accepted.
 */
#include "settings/CalendarPanePresenter.h"

#include "events/CalendarEvents.h"
#include "events/CalendarStatusText.h"
#include "events/FeedAddress.h"
#include "events/FeedCache.h"
#include "events/SubscriptionStore.h"
#include "settings/CalendarPaneView.h"

namespace tembrel {

// The store, the feeds and the view are borrowed, not owned. Only events may be null.
CalendarPanePresenter::CalendarPanePresenter(SubscriptionStore& store, CalendarEvents* events,
                                             CalendarPaneView& view, QObject* parent)
    : QObject(parent), m_store(store), m_events(events), m_view(view) {
    connect(&m_store, &SubscriptionStore::changed, this, &CalendarPanePresenter::show);
    if (m_events)
        connect(m_events, &CalendarEvents::statusChanged, this, &CalendarPanePresenter::show);
    connect(&m_view, &CalendarPaneView::addRequested, this, &CalendarPanePresenter::add);
    connect(&m_view, &CalendarPaneView::renameRequested, this,
            [this](const QString& id, const QString& name) { m_store.rename(id, name); });
    connect(&m_view, &CalendarPaneView::nextColorRequested, this, &CalendarPanePresenter::takeNextColor);
    connect(&m_view, &CalendarPaneView::hiddenRequested, this,
            [this](const QString& id, bool hidden) { m_store.setHidden(id, hidden); });
    connect(&m_view, &CalendarPaneView::removeRequested, this,
            [this](const QString& id) { m_store.remove(id); });
    connect(&m_view, &CalendarPaneView::useLocalTimeRequested, this,
            [this](bool local) { m_store.setUseLocalTime(local); });
    // The signal is connected with or without feeds, so the null check belongs in the handler.
    connect(&m_view, &CalendarPaneView::refreshRequested, this, [this] {
        if (m_events)
            m_events->refreshAll();
    });
    m_view.setCanRefresh(m_events != nullptr);
    // The signals report later changes only; this call fills the pane for the first time.
    show();
}

void CalendarPanePresenter::show() {
    QList<CalendarPaneRow> rows;
    for (const CalendarSubscription& subscription : m_store.subscriptions()) {
        // Without the application's feeds, what the last refresh recorded.
        const CalendarEvents::Status status =
            m_events ? m_events->status(subscription.id)
                     : CalendarEvents::Status{.state = FeedCache::readState(subscription.id)};
        rows.append({subscription.id, subscription.name, subscription.color,
                     FeedAddress::redacted(subscription.address), CalendarStatusText::summary(status),
                     status.state.error, subscription.hidden});
    }
    // setRows() replaces every row widget, which would close an open rename form and forget a
    // removal awaiting its second click. Rows that compare equal to those shown are therefore left
    // alone.
    if (rows != m_view.shownRows())
        m_view.setRows(rows);
    // Outside the comparison above, because this setting is not part of any row.
    m_view.setUseLocalTime(m_store.useLocalTime());
}

void CalendarPanePresenter::add(const QString& address, const QString& name) {
    const std::variant<CalendarSubscription, QString> added = m_store.add(address, name);
    if (const auto* refusal = std::get_if<QString>(&added))
        m_view.addFailed(*refusal);
    else
        m_view.addSucceeded();
}

// Steps to the next palette colour and wraps at the end: with five colours, index 4 gives (4 + 1)
// % 5 = 0. A colour that is not in the palette has index -1 and so moves to the first. The palette
// must not be empty, and an id the store no longer knows is ignored.
void CalendarPanePresenter::takeNextColor(const QString& id) {
    const std::optional<CalendarSubscription> subscription = m_store.find(id);
    if (!subscription)
        return;
    const QStringList& palette = SubscriptionStore::palette();
    const qsizetype at = palette.indexOf(subscription->color);
    m_store.setColor(id, palette.at((at + 1) % palette.size()));
}

} // namespace tembrel
