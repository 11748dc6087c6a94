/*
 * Supplies iCalendar input for the event tests, either read from disk or built in memory. While
 * the generator writes each event it also records the days the event should fall on, so a test can
 * check a parser against lists that no parser produced. The result depends only on the two
 * arguments, so every run sees the same feed.
 */
#include "FeedFixtures.h"

#include <QFile>

namespace tembrel::test {

namespace {

// The generated events name this TZID, so its rules travel in the same calendar: 08:00 is 12:00
// UTC in July and 13:00 UTC in January.
const char* const newYorkZone =
    "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\n"
    "DTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\n"
    "DTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\n"
    "END:VTIMEZONE\r\n";

} // namespace

QByteArray feedFile(const QString& name) {
    QFile file(QStringLiteral(TEMBREL_EVENT_FEEDS "/") + name);
    // Ends the whole run, since an empty array could pass for an empty feed.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing feed %s", qPrintable(name));
    return file.readAll();
}

GeneratedFeed generatedFeed(int eventCount, QDate firstDay) {
    GeneratedFeed feed;
    // An estimate of 300 bytes an event that spares repeated growth; the array still grows if it
    // is exceeded.
    feed.ics.reserve(qsizetype(eventCount) * 300);
    feed.ics += "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tembrel tests//generated//EN\r\n";
    feed.ics += newYorkZone;
    for (int i = 0; i < eventCount; ++i) {
        // Scatters the events over 1461 days: 7919 % 1461 is 614, so events 0, 1, 2 and 3 fall on
        // days 0, 614, 1228 and 381. The two numbers share no factor, so no day repeats within
        // 1461 events. The product is 64-bit because an int would overflow past some 271,000
        // events.
        const QDate day = firstDay.addDays((qint64(i) * 7919) % 1461);
        const int hour = 8 + i % 10; // in New York's evening hours many cross China's midnight
        const QByteArray date = day.toString(u"yyyyMMdd").toLatin1();
        const QByteArray start = date + 'T' + QByteArray::number(hour).rightJustified(2, '0') + "0000";
        const QByteArray end = date + 'T' + QByteArray::number(hour).rightJustified(2, '0') + "5900";
        feed.ics += "BEGIN:VEVENT\r\nUID:generated-" + QByteArray::number(i) +
                    "@tembrel.test\r\nDTSTAMP:20240101T000000Z\r\n"
                    "DTSTART;TZID=America/New_York:" +
                    start + "\r\nDTEND;TZID=America/New_York:" + end + "\r\n";
        if (i % 100 == 0) {
            // 26 weekly occurrences have 25 gaps, so the last is 175 days after the first.
            const QDate last = day.addDays(25 * 7);
            switch (i / 100 % 3) {
            case 0:
                feed.ics += "RRULE:FREQ=WEEKLY;COUNT=26\r\n";
                feed.series.push_back({day, last});
                break;
            case 1:
                // UNTIL is in UTC. Here i is a multiple of 100, so the series starts at 08:00, at
                // the latest 13:00 UTC, and the occurrence on the last day still counts.
                feed.ics +=
                    "RRULE:FREQ=WEEKLY;UNTIL=" + last.toString(u"yyyyMMdd").toLatin1() + "T235959Z\r\n";
                feed.series.push_back({day, last});
                break;
            default:
                feed.ics += "RRULE:FREQ=WEEKLY\r\n";
                feed.series.push_back({day, std::nullopt});
            }
        } else {
            feed.singleDays.push_back(day);
        }
        feed.ics += "SUMMARY:Event " + QByteArray::number(i) +
                    " of the shared calendar\r\n"
                    "DESCRIPTION:Agenda\\, notes and the dial-in for event " +
                    QByteArray::number(i) +
                    "\r\n"
                    "LOCATION:Room " +
                    QByteArray::number(i % 40) + "\r\nEND:VEVENT\r\n";
    }
    feed.ics += "END:VCALENDAR\r\n";
    return feed;
}

} // namespace tembrel::test
