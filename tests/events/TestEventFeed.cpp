/*
 * Parses iCalendar text into an EventFeed and checks which occurrences it reports for a range of
 * days, and at which instants. The text comes from feed files, inline snippets or a generator,
 * goes through parsed() and then occurrences(), and is compared as UTC strings, days or counts.
 * Instants are compared in UTC, while days depend on the EventFrame asked for: China by default,
 * or the machine's zone. The expectations for EventFrame::systemLocal() hold only when the process
 * runs in New York's zone. Each test parses its own feed, so the tests share no state and can run
 * in any order.
 */
#include "FeedFixtures.h"
#include "LogCapture.h"
#include "events/EventFeed.h"
#include "events/EventFrame.h"

#include <QDateTime>
#include <QFile>
#include <QTest>
#include <QTimeZone>
#include <algorithm>
#include <thread>

using namespace tembrel;
using test::feedFile;

namespace {

// Ends the whole run when a fixture is refused: the QCOMPARE family leaves the function with a
// plain return, which does not fit one that has to hand back a feed. Tests that expect a refusal
// call EventFeed::parse directly.
std::shared_ptr<const EventFeed> parsed(const QByteArray& ics) {
    EventFeed::ParseResult result = EventFeed::parse(ics);
    if (const auto* error = std::get_if<QString>(&result))
        qFatal("feed does not parse: %s", qPrintable(*error));
    return std::get<std::shared_ptr<const EventFeed>>(result);
}

// One VEVENT in an otherwise empty calendar.
QByteArray calendarWith(const QByteArray& lines) {
    // The closing line is joined on directly, so the lines passed in must end in CRLF themselves,
    // or END:VCALENDAR would run into the last property.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tembrel tests//inline//EN\r\n" + lines +
           "END:VCALENDAR\r\n";
}

// Supplies only UID and DTSTAMP; start, end, rule and title are up to the caller, each line with
// its own CRLF.
QByteArray singleEvent(const QByteArray& lines) {
    return calendarWith("BEGIN:VEVENT\r\nUID:inline@tembrel.test\r\nDTSTAMP:20250101T000000Z\r\n" + lines +
                        "END:VEVENT\r\n");
}

// Both from and to are included, so a single day is asked for by passing it twice. Callers that
// name no frame get China's days and China's reading of floating times.
std::vector<EventOccurrence> occurrences(const EventFeed& feed, QDate from, QDate to,
                                         const EventFrame& frame = EventFrame::china()) {
    std::vector<EventOccurrence> out;
    feed.appendOccurrences(from, to, frame, QStringLiteral("cal"), out);
    // Sorting lets the tests compare whole lists and index into them without relying on the order
    // in which the feed appends.
    std::sort(out.begin(), out.end(), startsBefore);
    return out;
}

// Qt::UTC makes the ISO text end in Z, and Qt::ISODate leaves out milliseconds, giving for example
// 2025-03-03T02:00:00Z.
QString utc(qint64 msecs) {
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toString(Qt::ISODate);
}

QStringList utcStarts(const std::vector<EventOccurrence>& list) {
    QStringList starts;
    for (const EventOccurrence& o : list)
        starts << utc(o.startMsecs) + u' ' + o.title;
    return starts;
}

} // namespace

class TestEventFeed : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // EXDATE drops an instance, RECURRENCE-ID moves one and cancels another, RDATE adds one, UNTIL
    // ends the series, and a cancelled single event never shows.
    void weeklyMeetingWithItsExceptions() {
        const auto feed = parsed(feedFile(QStringLiteral("weekly-meeting.ics")));
        QCOMPARE(feed->calendarName(), QStringLiteral("工作"));
        const QStringList expected{
            "2025-03-03T02:00:00Z 周会", "2025-03-10T02:00:00Z 周会", "2025-03-26T06:00:00Z 周会（改到周三）",
            "2025-03-31T02:00:00Z 周会", "2025-04-14T02:00:00Z 周会", "2025-04-21T02:00:00Z 周会",
            "2025-04-28T02:00:00Z 周会", "2025-04-30T02:00:00Z 周会",
        };
        // The range reaches well past both ends of the series, so an instance after UNTIL would
        // show up. Of the Mondays, 17 March and 7 April are absent, 24 March appears as Wednesday
        // the 26th, and Wednesday 30 April is the extra date.
        QCOMPARE(utcStarts(occurrences(*feed, QDate(2025, 2, 1), QDate(2025, 6, 30))), expected);

        // The range takes in Monday the 24th, the slot the instance was moved away from, so a
        // single result means the original did not stay beside its replacement.
        const auto moved = occurrences(*feed, QDate(2025, 3, 24), QDate(2025, 3, 26));
        QCOMPARE(moved.size(), std::size_t(1));
        QCOMPARE(moved[0].firstDay, QDate(2025, 3, 26));
        QCOMPARE(moved[0].endMsecs - moved[0].startMsecs, qint64(3600'000));

        const auto first = occurrences(*feed, QDate(2025, 3, 3), QDate(2025, 3, 3));
        QCOMPARE(first.size(), std::size_t(1));
        QCOMPARE(first[0].location, QStringLiteral("三楼会议室"));
        QCOMPARE(first[0].url, QUrl(QStringLiteral("https://meet.example.com/weekly")));
        QCOMPARE(first[0].calendarId, QStringLiteral("cal"));
        QVERIFY(!first[0].allDay);
    }

    void allDayEventsCoverTheirDaysInEitherFrame_data() {
        QTest::addColumn<bool>("china");
        QTest::newRow("China") << true;
        QTest::newRow("New York, the machine's zone") << false;
    }
    void allDayEventsCoverTheirDaysInEitherFrame() {
        QFETCH(bool, china);
        const EventFrame frame = china ? EventFrame::china() : EventFrame::systemLocal();
        const auto feed = parsed(feedFile(QStringLiteral("all-day.ics")));

        const auto october = occurrences(*feed, QDate(2025, 10, 1), QDate(2025, 10, 31), frame);
        QCOMPARE(october.size(), std::size_t(2));
        QCOMPARE(october[0].title, QStringLiteral("国庆出游"));
        QVERIFY(october[0].allDay);
        QCOMPARE(october[0].firstDay, QDate(2025, 10, 1));
        QCOMPARE(october[0].lastDay, QDate(2025, 10, 3));
        // An all-day event has no fixed instant; it starts at midnight of the frame asked for. 1
        // October begins at 2025-09-30T16:00Z in China but at 2025-10-01T04:00Z in New York.
        QCOMPARE(october[0].startMsecs, frame.dayStart(QDate(2025, 10, 1)));
        // The end is exclusive, so endMsecs is the midnight that opens 4 October although lastDay
        // is the 3rd.
        QCOMPARE(october[0].endMsecs, frame.dayStart(QDate(2025, 10, 4)));
        // Without DTEND a date is one day.
        QCOMPARE(october[1].firstDay, QDate(2025, 10, 10));
        QCOMPARE(october[1].lastDay, QDate(2025, 10, 10));

        // The gap between the two events: touching the midnight that opens the 4th must not count
        // as covering that day.
        QVERIFY(occurrences(*feed, QDate(2025, 10, 4), QDate(2025, 10, 9), frame).empty());
        // Asking for the last covered day alone still finds the event, though it began two days
        // before the range.
        QCOMPARE(occurrences(*feed, QDate(2025, 10, 3), QDate(2025, 10, 3), frame).size(), std::size_t(1));

        // A yearly series forty years after its start.
        const auto birthday = occurrences(*feed, QDate(2030, 2, 1), QDate(2030, 2, 28), frame);
        QCOMPARE(birthday.size(), std::size_t(1));
        QCOMPARE(birthday[0].firstDay, QDate(2030, 2, 15));
        QCOMPARE(birthday[0].lastDay, QDate(2030, 2, 15));
    }

    // 10:30-12:30 in New York is 23:30-01:30 in China: two China days, one day on the machine.
    void zonedEventCrossesChinaMidnight() {
        const auto feed = parsed(feedFile(QStringLiteral("new-york-evening.ics")));
        const auto china = occurrences(*feed, QDate(2025, 1, 1), QDate(2025, 1, 31));
        QCOMPARE(china.size(), std::size_t(1));
        QCOMPARE(utc(china[0].startMsecs), QStringLiteral("2025-01-15T15:30:00Z"));
        QCOMPARE(utc(china[0].endMsecs), QStringLiteral("2025-01-15T17:30:00Z"));
        QCOMPARE(china[0].firstDay, QDate(2025, 1, 15));
        QCOMPARE(china[0].lastDay, QDate(2025, 1, 16));
        // The second China day alone also finds the event, so the range is matched against every
        // day covered and not only the start.
        QCOMPARE(occurrences(*feed, QDate(2025, 1, 16), QDate(2025, 1, 16)).size(), std::size_t(1));

        const auto local =
            occurrences(*feed, QDate(2025, 1, 1), QDate(2025, 1, 31), EventFrame::systemLocal());
        QCOMPARE(local.size(), std::size_t(1));
        // The frame changes which days an event falls on, not when it happens.
        QCOMPARE(local[0].startMsecs, china[0].startMsecs);
        QCOMPARE(local[0].firstDay, QDate(2025, 1, 15));
        QCOMPARE(local[0].lastDay, QDate(2025, 1, 15));
        QVERIFY(
            occurrences(*feed, QDate(2025, 1, 16), QDate(2025, 1, 16), EventFrame::systemLocal()).empty());
    }

    // A weekly 09:00 in New York stays 09:00 there across both changes of the clock, so it moves
    // by an hour in China; the zone comes from the zone database (no VTIMEZONE in the feed).
    void seriesKeepTheirWallTimeAcrossDaylightSaving() {
        const auto feed = parsed(feedFile(QStringLiteral("new-york-dst.ics")));
        // The clocks went forward on 9 March 2025, so 09:00 is 14:00Z on the 3rd (UTC-5) and
        // 13:00Z on the 10th (UTC-4).
        QCOMPARE(utcStarts(occurrences(*feed, QDate(2025, 3, 1), QDate(2025, 3, 31))),
                 (QStringList{"2025-03-03T14:00:00Z Standup", "2025-03-10T13:00:00Z Standup",
                              "2025-03-17T13:00:00Z Standup"}));
        // The opposite change, on 2 November 2025: 09:00 is 13:00Z on 27 October and 14:00Z from 3
        // November.
        QCOMPARE(utcStarts(occurrences(*feed, QDate(2025, 10, 27), QDate(2025, 11, 10))),
                 (QStringList{"2025-10-27T13:00:00Z Review", "2025-11-03T14:00:00Z Review",
                              "2025-11-10T14:00:00Z Review"}));
        // Far from its start, and with DURATION for its end.
        const auto later = occurrences(*feed, QDate(2031, 7, 7), QDate(2031, 7, 7));
        QCOMPARE(utcStarts(later), QStringList{"2031-07-07T13:00:00Z Review"});
        QCOMPARE(later[0].endMsecs - later[0].startMsecs, qint64(3600'000));
    }

    void timeZonesFromEverySource_data() {
        QTest::addColumn<QByteArray>("ics");
        QTest::addColumn<QString>("start");
        QTest::newRow("UTC") << singleEvent("DTSTART:20250601T090000Z\r\n") << "2025-06-01T09:00:00Z";
        // London is on summer time in June, so 09:00 there is 08:00Z; ignoring daylight saving
        // would give 09:00Z.
        QTest::newRow("zone database")
            << singleEvent("DTSTART;TZID=Europe/London:20250601T090000\r\n") << "2025-06-01T08:00:00Z";
        QTest::newRow("Windows name")
            << singleEvent("DTSTART;TZID=Tokyo Standard Time:20250601T090000\r\n") << "2025-06-01T00:00:00Z";
        // The feed defines Europe/London as UTC+3, and that definition wins over the zone
        // database: 09:00 becomes 06:00Z, where the real London would give 08:00Z.
        QTest::newRow("the feed's own zone, whatever its name")
            << calendarWith(
                   "BEGIN:VTIMEZONE\r\nTZID:Europe/London\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                   "TZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
                   "BEGIN:VEVENT\r\nUID:a@b\r\nDTSTART;TZID=Europe/London:20250601T090000\r\nEND:VEVENT\r\n")
            << "2025-06-01T06:00:00Z";
        // Read as floating: 09:00 on China's wall clock.
        QTest::newRow("unknown zone")
            << singleEvent("DTSTART;TZID=Mars/Olympus Mons:20250601T090000\r\n") << "2025-06-01T01:00:00Z";
        QTest::newRow("floating") << singleEvent("DTSTART:20250601T090000\r\n") << "2025-06-01T01:00:00Z";
    }
    void timeZonesFromEverySource() {
        QFETCH(QByteArray, ics);
        QFETCH(QString, start);
        test::LogCapture log;
        const auto feed = parsed(ics);
        // A day of margin on either side keeps a start that is some hours off in the list, so the
        // comparison below shows the wrong instant and not just an empty result.
        const auto list = occurrences(*feed, QDate(2025, 5, 31), QDate(2025, 6, 2));
        QCOMPARE(list.size(), std::size_t(1));
        QCOMPARE(utc(list[0].startMsecs), start);
        QCOMPARE(list[0].endMsecs, list[0].startMsecs); // neither DTEND nor DURATION: a moment
    }

    // Floating times are read on the frame's own wall clock.
    void floatingTimesFollowTheFrame() {
        const auto feed = parsed(singleEvent("DTSTART:20250601T090000\r\nDTEND:20250601T100000\r\n"));
        const auto local =
            occurrences(*feed, QDate(2025, 6, 1), QDate(2025, 6, 1), EventFrame::systemLocal());
        QCOMPARE(local.size(), std::size_t(1));
        // New York is at UTC-4 in June, so 09:00 is 13:00Z; the same text in China's frame gives
        // 01:00Z.
        QCOMPARE(utc(local[0].startMsecs), QStringLiteral("2025-06-01T13:00:00Z"));
        QCOMPARE(utc(local[0].endMsecs), QStringLiteral("2025-06-01T14:00:00Z"));
    }

    void somethingElseIsNoFeed_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a login page") << QByteArray("<!DOCTYPE html><html><body>Sign in</body></html>");
        // A well-formed event is still refused without the VCALENDAR around it.
        QTest::newRow("an event alone")
            << QByteArray("BEGIN:VEVENT\r\nDTSTART:20250101T000000Z\r\nEND:VEVENT\r\n");
        // The explicit length is needed because the data holds NUL bytes; without it QByteArray
        // would stop at the first one, after 8 of the 16 bytes.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    }
    void somethingElseIsNoFeed() {
        QFETCH(QByteArray, bytes);
        const EventFeed::ParseResult result = EventFeed::parse(bytes);
        // Checked before std::get, which would throw if the variant held a feed.
        QVERIFY(std::holds_alternative<QString>(result));
        QCOMPARE(std::get<QString>(result), QStringLiteral("内容不是 iCalendar 日历"));
    }

    void damagedEventsAreSkippedTheRestKept() {
        // Has to exist before the feed is parsed and queried, since the message checked at the end
        // is written during those calls.
        test::LogCapture log;
        const auto feed =
            parsed(calendarWith("BEGIN:VEVENT\r\nUID:x\r\nSUMMARY:no start\r\nEND:VEVENT\r\n"
                                "BEGIN:VEVENT\r\nUID:y\r\nDTSTART:2025XX01T000000Z\r\nEND:VEVENT\r\n"
                                "BEGIN:VEVENT\r\nUID:z\r\nDTSTART;VALUE=DATE:20250601\r\n"
                                "SUMMARY:kept\r\nEND:VEVENT\r\n"));
        // One event lacks DTSTART and one has letters in its month; eventCount() leaves both out,
        // matching the 2 in the log message.
        QCOMPARE(feed->eventCount(), 1);
        QCOMPARE(occurrences(*feed, QDate(2025, 6, 1), QDate(2025, 6, 1)).size(), std::size_t(1));
        QVERIFY(log.contains(QStringLiteral("[Calendars] 2 个事件没有可用的开始时间，已跳过")));
    }

    // Titles reach the terminal and the panel: no control characters, no reversed text, one line;
    // only web addresses are kept.
    void textFromTheFeedIsMadeSafe() {
        // The literal is split before "evil" because a hex escape takes in every hex digit that
        // follows: \xae directly followed by e would be read as one longer escape.
        const auto feed = parsed(singleEvent("DTSTART:20250601T090000Z\r\n"
                                             "SUMMARY:\x1b]0;owned\x07 Team\\nmeeting \xe2\x80\xae"
                                             "evil\r\n"
                                             "URL:javascript:alert(1)\r\n"));
        const auto list = occurrences(*feed, QDate(2025, 6, 1), QDate(2025, 6, 1));
        QCOMPARE(list.size(), std::size_t(1));
        // The escape and bell characters go but the printable text between them stays, the escaped
        // line break becomes a space, and U+202E disappears before "evil".
        QCOMPARE(list[0].title, QStringLiteral("]0;owned Team meeting evil"));
        // Only the address is dropped; the event itself is still listed.
        QVERIFY(list[0].url.isEmpty());
        const auto untitled = parsed(singleEvent("DTSTART:20250601T090000Z\r\n"));
        QCOMPARE(occurrences(*untitled, QDate(2025, 6, 1), QDate(2025, 6, 1))[0].title,
                 QStringLiteral("（无标题）"));
    }

    // A rule that would give an instance every second is cut off instead of filling memory.
    void runawayRulesAreBounded() {
        test::LogCapture log;
        const auto feed = parsed(singleEvent("DTSTART:20250601T000000Z\r\nRRULE:FREQ=SECONDLY\r\n"));
        // Unbounded, these thirty days would hold about 2.6 million instances.
        const auto list = occurrences(*feed, QDate(2025, 6, 1), QDate(2025, 6, 30));
        QVERIFY(!list.empty());
        // Looser than the 5000 in the log message, so the test pins down that the list is bounded,
        // not its exact length.
        QVERIFY(list.size() <= 10000);
        QVERIFY(log.contains(QStringLiteral("[Calendars] 重复规则产生的事件过多，只取前 5000 个")));

        // Instances lasting for centuries would each cover every later month.
        const auto endless = parsed(singleEvent("DTSTART:20250303T090000Z\r\nDTEND:81830303T090000Z\r\n"
                                                "RRULE:FREQ=WEEKLY\r\n"));
        const auto covering = occurrences(*endless, QDate(2030, 6, 1), QDate(2030, 6, 30));
        QVERIFY(!covering.empty());
        // About 278 weekly instances have started by the end of June 2030 and each lasts past it,
        // so without a limit on them this month would list them all.
        QVERIFY(covering.size() <= 60);
    }

    // Rules that match rarely or never give what they have without holding the caller, and COUNT
    // still counts from the first instance however far the series reaches.
    void sparseRulesAndCountsGiveTheirDays_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<bool>("givesUp");
        // Going hour by hour from 1970 passes some 482,000 hours to reach 2025, with one match a
        // year, yet the rule must not be given up.
        QTest::newRow("hourly, one hour a year")
            << QByteArray("DTSTART:19701102T090000Z\r\n"
                          "RRULE:FREQ=HOURLY;BYMONTH=11;BYMONTHDAY=2;BYHOUR=9\r\n")
            << QDate(2025, 10, 1) << QDate(2025, 11, 30) << QStringList{"2025-11-02"} << false;
        // The five counted leap days end in 2016, so 2020 and 2024 stay empty although the range
        // includes them.
        QTest::newRow("leap days, counted")
            << QByteArray(
                   "DTSTART;VALUE=DATE:20000229\r\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29;COUNT=5\r\n")
            << QDate(2000, 1, 1) << QDate(2024, 12, 31)
            << QStringList{"2000-02-29", "2004-02-29", "2008-02-29", "2012-02-29", "2016-02-29"} << false;
        // The 3000th day is 2000-01-01 plus 2999 days, which is 2008-03-18. The range runs two
        // days longer to show that the count stops there, even when the query starts years after
        // DTSTART.
        QTest::newRow("daily, counted for years")
            << QByteArray("DTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=DAILY;COUNT=3000\r\n")
            << QDate(2008, 3, 16) << QDate(2008, 3, 20)
            << QStringList{"2008-03-16", "2008-03-17", "2008-03-18"} << false;
        // The date never occurs, so the count of 3 can never be filled; DTSTART is still an
        // instance of its own and is the one day given.
        QTest::newRow("30 February, counted")
            << QByteArray(
                   "DTSTART;VALUE=DATE:20250101\r\nRRULE:FREQ=DAILY;COUNT=3;BYMONTH=2;BYMONTHDAY=30\r\n")
            << QDate(2025, 1, 1) << QDate(2025, 3, 31) << QStringList{"2025-01-01"} << true;
        // None of the roughly 129,600 minutes from January through March matches, so an empty list
        // is correct, and the message is expected all the same.
        QTest::newRow("every minute of November, seen in March")
            << QByteArray("DTSTART:20250101T000000Z\r\nRRULE:FREQ=MINUTELY;BYMONTH=11\r\n")
            << QDate(2025, 3, 1) << QDate(2025, 3, 31) << QStringList() << true;
    }
    void sparseRulesAndCountsGiveTheirDays() {
        QFETCH(QByteArray, lines);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, days);
        QFETCH(bool, givesUp);
        test::LogCapture log;
        const auto feed = parsed(singleEvent(lines));
        QStringList got;
        for (const EventOccurrence& o : occurrences(*feed, from, to))
            got << o.firstDay.toString(Qt::ISODate);
        QCOMPARE(got, days);
        // Compared with givesUp in both directions: rules that are worked out in full must not log
        // the message.
        QCOMPARE(log.contains(QStringLiteral("[Calendars] 重复规则过于繁杂，部分事件未展开")), givesUp);
    }

    // Every single event and every instance of every series in each month, as the generator laid
    // them out, and nothing else; the months cross the stretches in which series are expanded.
    void largeFeedGivesEveryOccurrence() {
        const test::GeneratedFeed generated = test::generatedFeed(10000, QDate(2024, 1, 1));
        const auto feed = parsed(generated.ics);
        QCOMPARE(feed->eventCount(), 10000);
        const EventFrame newYork = EventFrame::systemLocal();
        for (int m = 0; m < 60; ++m) {
            const QDate month = QDate(2024, 1, 1).addMonths(m);
            const QDate last = month.addMonths(1).addDays(-1);
            // Expected numbers come from the generator's own lists, independently of how the feed
            // expands rules.
            qsizetype expected = std::count_if(generated.singleDays.begin(), generated.singleDays.end(),
                                               [&](QDate d) { return d >= month && d <= last; });
            for (const test::GeneratedFeed::Series& series : generated.series) {
                // Steps from the series' first day, not from the month's, to keep its weekday. The
                // last day is included, and a series without one runs on to the end of the month.
                for (QDate d = series.first; d <= last && (!series.last || d <= *series.last);
                     d = d.addDays(7))
                    expected += d >= month;
            }
            QCOMPARE(qsizetype(occurrences(*feed, month, last, newYork).size()), expected);
        }
    }

    // Two threads asking one feed at once get the same answers as one thread alone.
    void occurrencesFromSeveralThreads() {
        const auto feed = parsed(test::generatedFeed(2000, QDate(2024, 1, 1)).ics);
        // Sized before the threads start and never resized, and each thread writes only its own
        // element, so no lock is needed.
        std::vector<std::size_t> counts(2);
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < counts.size(); ++t) {
            // The index is captured by value because the loop goes on changing it; the feed and
            // the counts are captured by reference and outlive the threads, which are joined
            // below.
            threads.emplace_back([&, t] {
                const EventFrame frame = EventFrame::china();
                for (int m = 0; m < 48; ++m) {
                    const QDate month = QDate(2024, 1, 1).addMonths(m);
                    counts[t] += occurrences(*feed, month, month.addMonths(1).addDays(-1), frame).size();
                }
            });
        }
        // The counts may be read only after both joins.
        for (std::thread& thread : threads)
            thread.join();
        std::size_t alone = 0;
        for (int m = 0; m < 48; ++m) {
            const QDate month = QDate(2024, 1, 1).addMonths(m);
            // Uses the default China frame, the same as the threads', so the totals are
            // comparable.
            alone += occurrences(*feed, month, month.addMonths(1).addDays(-1)).size();
        }
        QCOMPARE(counts[0], alone);
        QCOMPARE(counts[1], alone);
    }
};

// Starts only a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestEventFeed)
#include "TestEventFeed.moc"
