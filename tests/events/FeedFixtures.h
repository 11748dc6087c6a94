#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace tembrel::test {

// A feed of tests/events/feeds, whole.
QByteArray feedFile(const QString& name);

// A large feed as a busy shared calendar looks: events of an hour in New York time spread over
// four years from firstDay, every hundredth a weekly series (of 26 weeks by COUNT or by UNTIL, or
// without end). Written in memory, so that no feed of megabytes is committed.
struct GeneratedFeed {
    struct Series {
        QDate first;               // New York days
        std::optional<QDate> last; // none: without end
    };
    QByteArray ics;
    std::vector<QDate> singleDays; // the New York day of each single event
    std::vector<Series> series;
};

GeneratedFeed generatedFeed(int eventCount, QDate firstDay);

} // namespace tembrel::test
