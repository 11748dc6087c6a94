/*
 * Follows events from an iCalendar file through the subscription store and EventWiring into the
 * data service's snapshot, and from there into the month grids and the agenda. Each test builds
 * the service, the view model and the wiring in that order, since each refers to the ones before,
 * and fills the store before start(). Results arrive through the event loop, so the tests poll for
 * them.
 */
#include "ManualClock.h"
#include "TestData.h"
#include "calendar/CalendarViewModel.h"
#include "model/CalendarDataService.h"
#include "model/MonthGrid.h"
#include "shell/EventWiring.h"

#include <QTest>

using namespace tembrel;

namespace {

// Title and day are inserted as they are: the day must be written like 20260305, and the title
// must hold no character that iCalendar escapes, such as a comma. The UID is fixed, so two such
// events would share it.
QByteArray oneEvent(const char* title, const char* day) {
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tembrel tests//wiring//ZH\r\n"
                      "BEGIN:VEVENT\r\nUID:1@tembrel.test\r\nDTSTAMP:20260101T000000Z\r\n"
                      "DTSTART;VALUE=DATE:") +
           day + "\r\nSUMMARY:" + title + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// The result refers into weeks. With a temporary from buildWeeks(), it is valid only to the end of
// that full expression, so callers copy or compare what they need at once. Placeholders are
// skipped because they are not days of the month asked for; a missing day aborts the program.
const DayInfo& cellOf(const Weeks& weeks, int dayOfMonth) {
    for (const auto& week : weeks)
        for (const DayInfo& cell : week)
            if (!cell.isPlaceholder && cell.solarDay == dayOfMonth)
                return cell;
    qFatal("no day %d", dayOfMonth);
}

// No agenda and an empty agenda both give an empty list here; tests that care about the difference
// compare vm.agenda() itself.
QStringList agendaTitles(const CalendarViewModel& vm) {
    QStringList titles;
    for (const AgendaItem& item : vm.agenda().value_or(std::vector<AgendaItem>()))
        titles << item.title;
    return titles;
}

} // namespace

class TestEventWiring : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{Date::from(2026, 3, 1)};
    QString m_folder;

private Q_SLOTS:
    // Runs before every data row too, so no row sees the calendar file or configuration of
    // another.
    void init() { m_folder = test::freshTestFolder(QStringLiteral("event-wiring")); }

    // A local calendar's events reach the grids and the agenda, and follow its colour and
    // visibility.
    void aCalendarMarksTheGridAndTheAgenda() {
        const QString path = m_folder + QStringLiteral("/家.ics");
        QVERIFY(test::writeTestFile(path, oneEvent("植树", "20260305")));
        const auto data = CalendarDataService::create();
        CalendarViewModel vm(*data);
        EventWiring wiring(*data, vm, m_folder + QStringLiteral("/config"));
        SubscriptionStore& store = wiring.events().store();
        const auto added = store.add(path);
        QVERIFY(std::holds_alternative<CalendarSubscription>(added));
        const QString id = std::get<CalendarSubscription>(added).id;
        QVERIFY(store.setColor(id, QStringLiteral("#2563eb")));
        vm.select(Date::from(2026, 3, 5));

        wiring.start();
        // Only the agenda is waited for; by then the grid must have the event as well, so it is
        // read without polling.
        QTRY_COMPARE(agendaTitles(vm), QStringList{"植树"});
        const EventDots dots = cellOf(buildWeeks(2026, 3, *data), 5).eventDots;
        QCOMPARE(dots.count, 1);
        QCOMPARE(dots.colors[0], 0x2563EBu);
        // An all-day event without an end lasts one day, so the 6th stays empty.
        QCOMPARE(cellOf(buildWeeks(2026, 3, *data), 6).eventDots.count, 0);

        QVERIFY(store.setColor(id, QStringLiteral("#16a34a")));
        QTRY_COMPARE(cellOf(buildWeeks(2026, 3, *data), 5).eventDots.colors[0], 0x16A34Au);

        // Taken just before hiding, so that the increase can be put down to it.
        const int revision = vm.monthBlocks().holidayDataRevision();
        QVERIFY(store.setHidden(id, true));
        QTRY_VERIFY(!data->eventSnapshot());
        QVERIFY(vm.monthBlocks().holidayDataRevision() > revision); // the grids lose their dots
        // Hiding the one calendar takes the agenda away altogether, rather than leaving an empty
        // one.
        QCOMPARE(vm.agenda(), std::nullopt);
        QCOMPARE(cellOf(buildWeeks(2026, 3, *data), 5).eventDots.count, 0);
    }

    // With nothing to show, the calendar holds nothing and is not even rebuilt: the panel is the
    // one without calendars.
    void nothingToShowChangesNothing_data() {
        QTest::addColumn<bool>("hiddenCalendar");
        QTest::newRow("none subscribed") << false;
        QTest::newRow("only a hidden one") << true;
    }
    void nothingToShowChangesNothing() {
        QFETCH(bool, hiddenCalendar);
        const QString path = m_folder + QStringLiteral("/家.ics");
        QVERIFY(test::writeTestFile(path, oneEvent("植树", "20260305")));
        const auto data = CalendarDataService::create();
        CalendarViewModel vm(*data);
        const Weeks before = buildWeeks(2026, 3, *data);
        EventWiring wiring(*data, vm, m_folder + QStringLiteral("/config"));
        if (hiddenCalendar) {
            const auto added = wiring.events().store().add(path);
            QVERIFY(std::holds_alternative<CalendarSubscription>(added));
            QVERIFY(wiring.events().store().setHidden(std::get<CalendarSubscription>(added).id, true));
        }
        // Read after the store was filled and before start(), so the later comparison covers only
        // what start() sets off.
        const int revision = vm.monthBlocks().holidayDataRevision();
        wiring.start();
        // Nothing is expected to change, so the checks below would pass too early unless the work
        // had finished first.
        QVERIFY(QTest::qWaitFor([&] { return wiring.events().isIdle(); }, 5000));
        QCOMPARE(data->eventSnapshot(), nullptr);
        QCOMPARE(vm.agenda(), std::nullopt);
        QCOMPARE(vm.monthBlocks().holidayDataRevision(), revision);
        QCOMPARE(buildWeeks(2026, 3, *data), before);
    }
};

QTEST_MAIN(TestEventWiring)
#include "TestEventWiring.moc"
