#include "events/EventCalendarDays.h"
#include "events/EventFeed.h"

#include <QTest>
#include <atomic>
#include <thread>

using namespace tembrel;

namespace {

// A feed of the events given as "SUMMARY|DTSTART|DTEND[|URL]" (UTC times, or dates for all-day ones).
std::shared_ptr<const EventFeed> feedOf(const QStringList& events) {
    QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tembrel tests//days//ZH\r\n";
    int uid = 0;
    for (const QString& event : events) {
        const QStringList f = event.split(u'|');
        const QByteArray value = f[1].size() == 8 ? ";VALUE=DATE:" : ":";
        ics += "BEGIN:VEVENT\r\nUID:" + QByteArray::number(++uid) +
               "@tembrel.test\r\nDTSTAMP:20260101T000000Z\r\n";
        ics += "DTSTART" + value + f[1].toUtf8() + "\r\nDTEND" + value + f[2].toUtf8() + "\r\n";
        ics += "SUMMARY:" + f[0].toUtf8() + "\r\n";
        if (f.size() > 3)
            ics += "URL:" + f[3].toUtf8() + "\r\n";
        ics += "END:VEVENT\r\n";
    }
    ics += "END:VCALENDAR\r\n";
    EventFeed::ParseResult parsed = EventFeed::parse(ics);
    if (!std::holds_alternative<std::shared_ptr<const EventFeed>>(parsed))
        qFatal("fixture does not parse: %s", qPrintable(std::get<QString>(parsed)));
    return std::get<std::shared_ptr<const EventFeed>>(parsed);
}

struct Row {
    QString time;
    QString title;
};

std::vector<Row> rows(const std::vector<AgendaItem>& items) {
    std::vector<Row> out;
    for (const AgendaItem& item : items)
        out.push_back({item.time, item.title});
    return out;
}

QString describe(const std::vector<Row>& rows) {
    QStringList lines;
    for (const Row& row : rows)
        lines << row.time + u'|' + row.title;
    return lines.join(u'\n');
}

// China is UTC+8: 2026-03-05 00:00 in China is 2026-03-04 16:00Z.
const QStringList busyDay = {
    QStringLiteral("站会|20260305T010000Z|20260305T020000Z|https://meet.example/standup"),
    QStringLiteral("植树|20260305|20260306"),
    QStringLiteral("夜班|20260304T150000Z|20260304T170000Z"),
    QStringLiteral("收尾|20260305T140000Z|20260305T160000Z"),
    QStringLiteral("跨夜|20260305T153000Z|20260305T163000Z"),
    QStringLiteral("打卡|20260305T003000Z|20260305T003000Z"),
};

} // namespace

class TestEventCalendarDays : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The machine's zone, for the local frame.
        qputenv("TZ", "UTC");
    }

    // A day's agenda: all-day events first, then by start, each with its time in China's frame;
    // a range's lists each event on its first day in the range, with that day in front.
    void agendaOrderAndTimes_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("expected");
        QTest::newRow("day") << QDate(2026, 3, 5) << QDate(2026, 3, 5) << false
                             << QStringLiteral("全天|植树\n"
                                               "3月4日 23:00–01:00|夜班\n"
                                               "08:30|打卡\n"
                                               "09:00–10:00|站会\n"
                                               "22:00–24:00|收尾\n"
                                               "23:30–次日 00:30|跨夜");
        QTest::newRow("range") << QDate(2026, 3, 4) << QDate(2026, 3, 5) << false
                               << QStringLiteral("3月4日 23:00–次日 01:00|夜班\n"
                                                 "3月5日 全天|植树\n"
                                                 "3月5日 08:30|打卡\n"
                                                 "3月5日 09:00–10:00|站会\n"
                                                 "3月5日 22:00–24:00|收尾\n"
                                                 "3月5日 23:30–次日 00:30|跨夜");
        // On the machine's clock (UTC here) the same events fall on other days and hours.
        QTest::newRow("local day") << QDate(2026, 3, 5) << QDate(2026, 3, 5) << true
                                   << QStringLiteral("全天|植树\n"
                                                     "00:30|打卡\n"
                                                     "01:00–02:00|站会\n"
                                                     "14:00–16:00|收尾\n"
                                                     "15:30–16:30|跨夜");
    }
    void agendaOrderAndTimes() {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(bool, local);
        QFETCH(QString, expected);
        const EventCalendarDays days({{QStringLiteral("a"), 0x112233, feedOf(busyDay)}}, local);
        QCOMPARE(describe(rows(days.agenda(first, last))), expected);
    }

    // Each row carries its calendar's colour and only a web address.
    void agendaRowsCarryColourAndLink() {
        const EventCalendarDays days(
            {{QStringLiteral("work"), 0x2563EB, feedOf({busyDay[0]})},
             {QStringLiteral("home"), 0x16A34A,
              feedOf({QStringLiteral("家务|20260305T050000Z|20260305T060000Z|file:///etc/passwd")})}},
            false);
        const std::vector<AgendaItem> items = days.agenda(QDate(2026, 3, 5), QDate(2026, 3, 5));
        QCOMPARE(items.size(), 2u);
        QCOMPARE(items[0].color, 0x2563EBu);
        QCOMPARE(items[0].url, QUrl(QStringLiteral("https://meet.example/standup")));
        QCOMPARE(items[1].color, 0x16A34Au);
        QVERIFY(items[1].url.isEmpty());
    }

    // One dot per colour, at most three, in the calendars' order, and every event counted; an
    // event before the span still marks the span's first days; a calendar whose feed has not
    // arrived marks nothing.
    void dotsPerDay() {
        const auto on5th = [](const char* title) {
            return feedOf({QStringLiteral("%1|20260305T020000Z|20260305T030000Z").arg(QLatin1String(title))});
        };
        const EventCalendarDays days(
            {
                {QStringLiteral("pending"), 0x000001, nullptr},
                {QStringLiteral("trip"), 0xDC2626, feedOf({QStringLiteral("出游|20260303|20260307")})},
                {QStringLiteral("work"), 0x2563EB, on5th("会")},
                {QStringLiteral("red again"), 0xDC2626, on5th("同色")},
                {QStringLiteral("green"), 0x16A34A, on5th("绿")},
                {QStringLiteral("fourth colour"), 0x9333EA, on5th("紫")},
            },
            false);
        const std::vector<EventDots> dots = days.dots(QDate(2026, 3, 4), QDate(2026, 3, 31));
        QCOMPARE(dots.size(), 28u);
        const auto colors = [&](int day) {
            const EventDots& d = dots[std::size_t(day - 4)];
            return std::vector<std::uint32_t>(d.colors.begin(), d.colors.begin() + d.count);
        };
        QCOMPARE(colors(4), std::vector<std::uint32_t>{0xDC2626});
        QCOMPARE(colors(5), (std::vector<std::uint32_t>{0xDC2626, 0x2563EB, 0x16A34A}));
        QCOMPARE(colors(6), std::vector<std::uint32_t>{0xDC2626});
        QVERIFY(colors(7).empty()); // DTEND is exclusive
        // Every event counts, past the dots' cap and their one-per-colour.
        const auto events = [&](int day) { return dots[std::size_t(day - 4)].eventCount; };
        QCOMPARE(events(4), 1);
        QCOMPARE(events(5), 5);
        QCOMPARE(events(6), 1);
        QCOMPARE(events(7), 0);
        QVERIFY(days.dots(QDate(2026, 3, 5), QDate(2026, 3, 4)).empty());
    }

    // Dots asked for again come back as placed the first time, span by span, also from many
    // threads at once and after more spans than are kept; in the machine's frame they follow a
    // change of its zone.
    void dotsAskedAgainAreTheSame() {
        const QStringList events = {QStringLiteral("月初|20260101T020000Z|20260101T030000Z"),
                                    QStringLiteral("长假|20260128|20260205"),
                                    QStringLiteral("深夜|20260305T153000Z|20260305T163000Z")};
        const auto calendars = [&] {
            return std::vector<EventCalendarDays::Calendar>{{QStringLiteral("a"), 0x2563EB, feedOf(events)}};
        };
        const auto month = [](int index) {
            const QDate first = QDate(2026, 1, 1).addMonths(index);
            return std::make_pair(first, first.addMonths(1).addDays(-1));
        };
        const EventCalendarDays days(calendars(), false);
        const auto fresh = [&](int index) {
            return EventCalendarDays(calendars(), false).dots(month(index).first, month(index).second);
        };
        const int months = int(EventCalendarDays::keptSpans) + 6;
        std::vector<std::vector<EventDots>> expected;
        for (int i = 0; i < months; ++i)
            expected.push_back(fresh(i));
        QCOMPARE(expected[1][3].eventCount, 1); // 4 February, inside the long holiday
        QCOMPARE(days.dots(month(1).first, month(1).second), expected[1]);
        QCOMPARE(days.dots(QDate(2026, 2, 1), QDate(2026, 2, 4)),
                 std::vector<EventDots>(expected[1].begin(), expected[1].begin() + 4));
        std::atomic<int> wrong = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                for (int round = 0; round < 3; ++round)
                    for (int i = 0; i < months; ++i) {
                        const int index = (i * (t + 1)) % months;
                        if (days.dots(month(index).first, month(index).second) !=
                            expected[std::size_t(index)])
                            ++wrong;
                    }
            });
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(wrong.load(), 0);

        // 15:30Z on 5 March is still the 5th in UTC, already the 6th in Tokyo.
        const EventCalendarDays local(calendars(), true);
        const QDate first(2026, 3, 1), last(2026, 3, 31);
        QCOMPARE(local.dots(first, last)[4].eventCount, 1);
        qputenv("TZ", "Asia/Tokyo");
        const std::vector<EventDots> moved = local.dots(first, last);
        qputenv("TZ", "UTC");
        QCOMPARE(moved[4].eventCount, 0);
        QCOMPARE(moved[5].eventCount, 1);
    }

    void colourValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("value");
        QTest::newRow("lower case") << "#1a2b3c" << 0x1A2B3Cu;
        QTest::newRow("upper case") << "#FFAA00" << 0xFFAA00u;
        QTest::newRow("short") << "#fff" << 0x8E8E93u;
        QTest::newRow("a name") << "crimson" << 0x8E8E93u;
        QTest::newRow("not hex") << "#12345g" << 0x8E8E93u;
        QTest::newRow("empty") << "" << 0x8E8E93u;
    }
    void colourValues() {
        QFETCH(QString, text);
        QFETCH(uint, value);
        QCOMPARE(uint(EventCalendarDays::colorValue(text)), value);
    }
};

QTEST_MAIN(TestEventCalendarDays)
#include "TestEventCalendarDays.moc"
