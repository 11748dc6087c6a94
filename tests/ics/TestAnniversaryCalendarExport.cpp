/*
 * Exports anniversaries with icsCalendar() and reads the bytes back with libical, so a separate
 * parser judges the result and not the exporter's own idea of the format. The expected events come
 * from AnniversaryOccurrences::between() and are compared with the parsed ones index by index. The
 * other tests look at line folding, at UIDs before and after an edit, and at the last year
 * exported. Component pointers belong to the parsed tree, so the Parsed that owns it has to
 * outlive them.
 */
#include "AnniversaryFixtures.h"
#include "anniversaries/AnniversaryOccurrences.h"
#include "ics/AnniversaryCalendarExport.h"

#include <QSet>
#include <QTest>
#include <libical/ical.h>
#include <memory>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// Freeing the root frees its children too, so pointers from componentsOf() end with the Parsed
// they came from.
struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Parsed = std::unique_ptr<icalcomponent, ComponentFree>;

// The parser reads up to the terminating zero that QByteArray keeps after its data. The result can
// be null when nothing was recognized.
Parsed parse(const QByteArray& ics) {
    return Parsed(icalparser_parse_string(ics.constData()));
}

QDate dateOf(icaltimetype time) {
    return QDate(time.year, time.month, time.day);
}

// Collects direct children of one kind. libical keeps the position of such a walk in the parent
// itself, so gathering the pointers first lets callers start other walks inside their loops.
std::vector<icalcomponent*> componentsOf(icalcomponent* parent, icalcomponent_kind kind) {
    std::vector<icalcomponent*> found;
    for (icalcomponent* child = icalcomponent_get_first_component(parent, kind); child != nullptr;
         child = icalcomponent_get_next_component(parent, kind))
        found.push_back(child);
    return found;
}

// The count in a title is the difference in years: 2026 − 1966 gives the 60 expected below. The
// two reminders fall on the day itself and three days before, both at 9:30.
Anniversary mother() {
    Anniversary anniversary = birthday(lunarAnniversary("妈妈生日", 8, 15, false, 1966));
    anniversary.reminders = {{0, 3}, QTime(9, 30)};
    return anniversary;
}

// A fixed time of export, so the output does not depend on when the test runs.
const Date stamp = Date::fromMsecsSinceEpoch(1'767'225'600'000); // 2026-01-01T00:00:00Z

} // namespace

class TestAnniversaryCalendarExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What a calendar reads back: one all-day event per occurrence on the right day, with the
    // count in its title, a stable UID and an alarm per reminder at its time.
    void readsBackWithLibical() {
        const std::vector<Anniversary> list{mother(), solarAnniversary("闰日", 2, 29)};
        const QDate from(2026, 1, 1);
        const QByteArray ics = AnniversaryCalendarExport::icsCalendar(list, from, 30, stamp);
        const Parsed calendar = parse(ics);
        QVERIFY(calendar);
        QCOMPARE(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
        QCOMPARE(icalcomponent_count_errors(calendar.get()), 0);
        QCOMPARE(QByteArray(icalproperty_get_version(
                     icalcomponent_get_first_property(calendar.get(), ICAL_VERSION_PROPERTY))),
                 "2.0");
        QVERIFY(icalcomponent_get_first_property(calendar.get(), ICAL_PRODID_PROPERTY));

        // Thirty years from 2026-01-01 end on 2055-12-31. Both anniversaries fall once in each of
        // them, which makes 60 events, ordered by date across the two.
        const auto expected = AnniversaryOccurrences::between(list, from, QDate(2055, 12, 31));
        const std::vector<icalcomponent*> events = componentsOf(calendar.get(), ICAL_VEVENT_COMPONENT);
        QCOMPARE(events.size(), expected.size());
        QCOMPARE(events.size(), 60u);
        QSet<QByteArray> uids;
        for (std::size_t i = 0; i < events.size(); ++i) {
            icalcomponent* event = events[i];
            const Anniversary& anniversary = list[std::size_t(expected[i].index)];
            const icaltimetype start = icalcomponent_get_dtstart(event);
            QVERIFY(start.is_date);
            QCOMPARE(dateOf(start), expected[i].occurrence.date);
            // DTEND is exclusive in iCalendar: a one-day event on 2026-09-25 ends on 2026-09-26.
            QCOMPARE(dateOf(icalcomponent_get_dtend(event)), expected[i].occurrence.date.addDays(1));
            const QByteArray uid = icalcomponent_get_uid(event);
            // The UID is built from the id and the cycle year, not from the date, which an edit
            // may move.
            QCOMPARE(uid, QStringLiteral("%1-%2@tembrel")
                              .arg(anniversary.id)
                              .arg(expected[i].occurrence.cycleYear)
                              .toUtf8());
            uids.insert(uid);
            const std::vector<icalcomponent*> alarms = componentsOf(event, ICAL_VALARM_COMPONENT);
            QCOMPARE(alarms.size(), anniversary.reminders.daysBefore.size());
            for (std::size_t a = 0; a < alarms.size(); ++a) {
                const icalproperty* trigger =
                    icalcomponent_get_first_property(alarms[a], ICAL_TRIGGER_PROPERTY);
                // The trigger counts from the start of the day. Three days before at 9:30 is
                // −259200 + 34200 = −225000 seconds; a reminder on the day itself is positive,
                // +34200.
                const int seconds = icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration);
                QCOMPARE(seconds, -anniversary.reminders.daysBefore[a] * 86400 +
                                      anniversary.reminders.time.msecsSinceStartOfDay() / 1000);
            }
        }
        // As many different UIDs as events, so no two events replace each other in a calendar.
        QCOMPARE(uids.size(), qsizetype(events.size()));
        // Event 0 is 闰日 in February 2026, so the birthday comes second. Event 2 shows that 2-29
        // moves to 02-28 in a year without a leap day.
        QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(events[1])), "妈妈生日（60 岁）");
        QCOMPARE(dateOf(icalcomponent_get_dtstart(events[1])), QDate(2026, 9, 25));
        QCOMPARE(dateOf(icalcomponent_get_dtstart(events[2])), QDate(2027, 2, 28));
    }

    // RFC 5545's line form: CRLF endings, lines folded within 75 octets without splitting a
    // character, so the Chinese texts survive.
    void linesAreFoldedWholeCharacters() {
        Anniversary longName = mother();
        // Thirty characters of three octets each make 90, more than one line may hold, so the
        // title has to be folded.
        longName.name = QString(30, QChar(u'长'));
        const QByteArray ics =
            AnniversaryCalendarExport::icsCalendar({longName}, QDate(2026, 1, 1), 1, stamp);
        QVERIFY(ics.contains("\r\n"));
        for (const QByteArray& line : ics.split('\n')) {
            QVERIFY2(line.size() <= 76, line.constData()); // 75 octets and the CR
            // A character cut in two would decode to replacement characters and not give the same
            // bytes again.
            QVERIFY(QString::fromUtf8(line).toUtf8() == line);
        }
        const Parsed calendar = parse(ics);
        const auto events = componentsOf(calendar.get(), ICAL_VEVENT_COMPONENT);
        QCOMPARE(events.size(), 1u);
        QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(events[0])), longName.name + "（60 岁）");
    }

    // Exporting again after an edit names the same events.
    void uidsSurviveAnEdit() {
        const auto uidsOf = [](const QByteArray& ics) {
            const Parsed calendar = parse(ics);
            QStringList uids;
            for (icalcomponent* event : componentsOf(calendar.get(), ICAL_VEVENT_COMPONENT))
                uids.append(QString::fromUtf8(icalcomponent_get_uid(event)));
            return uids;
        };
        Anniversary edited = mother();
        edited.name = QStringLiteral("母亲生日");
        // Name, day and time of export all differ between the two exports, so none of them may
        // enter the UID. Both calls of mother() have to give the same id for this to hold.
        edited.date.day = 16;
        const QByteArray before =
            AnniversaryCalendarExport::icsCalendar({mother()}, QDate(2026, 1, 1), 5, stamp);
        const QByteArray after =
            AnniversaryCalendarExport::icsCalendar({edited}, QDate(2026, 1, 1), 5, stamp.addingSeconds(3600));
        QCOMPARE(uidsOf(after), uidsOf(before));
        // Keeps the comparison above from passing on two empty lists.
        QCOMPARE(uidsOf(before).size(), 5);
    }

    void stopsAtTheEndOf2099() {
        // Thirty years from 2090 would reach 2119; the ten events are those of 2090 to 2099.
        const QByteArray ics = AnniversaryCalendarExport::icsCalendar({solarAnniversary("a", 12, 31)},
                                                                      QDate(2090, 1, 1), 30, stamp);
        const Parsed calendar = parse(ics);
        const auto events = componentsOf(calendar.get(), ICAL_VEVENT_COMPONENT);
        QCOMPARE(events.size(), 10u);
        QCOMPARE(dateOf(icalcomponent_get_dtstart(events.back())), QDate(2099, 12, 31));
    }
};

QTEST_GUILESS_MAIN(TestAnniversaryCalendarExport)
#include "TestAnniversaryCalendarExport.moc"
