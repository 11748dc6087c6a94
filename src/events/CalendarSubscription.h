#pragma once

#include <QString>
#include <QUrl>

namespace tembrel {

// One calendar the user subscribed to.
struct CalendarSubscription {
    QString id;    // a random UUID: it names the calendar's cache files, so never outside input
    QString name;  // as shown
    QString color; // "#rrggbb"
    bool hidden = false;
    // A name the user gave is kept; otherwise the feed's own name (X-WR-CALNAME) replaces the one
    // made from the address.
    bool namedByUser = false;
    QUrl address; // as FeedAddress::parse gives it

    bool operator==(const CalendarSubscription&) const = default;
};

} // namespace tembrel
