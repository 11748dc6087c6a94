/*
 * Builds a libical component tree from anniversaries and prints it as iCalendar text.
 * icsCalendar() makes the root with its header properties, asks AnniversaryOccurrences for the
 * occurrences in the period and adds one event() for each; event() sets the dates and texts and
 * adds an alarm per reminder. A component or property belongs to the parent it is added to, so
 * only the root needs an owner and event() can return a raw pointer.
 */
#include "ics/AnniversaryCalendarExport.h"

#include "anniversaries/AnniversaryOccurrences.h"
#include "anniversaries/AnniversaryTexts.h"

#include <libical/ical.h>
#include <memory>

namespace tembrel::AnniversaryCalendarExport {

namespace {

constexpr int secondsPerDay = 86'400;

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// icaltime_null_date() comes with its is_date flag set, which makes libical write a plain date
// without a time.
icaltimetype allDay(QDate day) {
    icaltimetype date = icaltime_null_date();
    date.year = day.year();
    date.month = day.month();
    date.day = day.day();
    return date;
}

// Relative to the event's start, the midnight of its day.
icaltriggertype trigger(const ReminderSchedule& schedule, int daysBefore) {
    // Negative means before the start: one day before at 09:00 is -86400 + 32400 = -54000 seconds,
    // 15 hours before midnight. On the day itself (0) it is +32400, after the start.
    return icaltriggertype_from_int(-daysBefore * secondsPerDay +
                                    schedule.time.msecsSinceStartOfDay() / 1000);
}

QString summary(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence) {
    const QString count = AnniversaryTexts::countText(anniversary, occurrence);
    return count.isEmpty() ? anniversary.name : QStringLiteral("%1（%2）").arg(anniversary.name, count);
}

icalcomponent* event(const Anniversary& anniversary, const AnniversaryOccurrence& occurrence, Date stamp) {
    // The UTF-8 texts are named locals so that constData() stays valid through the calls below;
    // libical keeps its own copies.
    const QByteArray uid =
        QStringLiteral("%1-%2@tembrel").arg(anniversary.id).arg(occurrence.cycleYear).toUtf8();
    const QByteArray title = summary(anniversary, occurrence).toUtf8();
    const QByteArray description = AnniversaryTexts::line(anniversary, occurrence).toUtf8();
    icalcomponent* vevent = icalcomponent_new_vevent();
    icalcomponent_add_property(vevent, icalproperty_new_uid(uid.constData()));
    icalcomponent_add_property(
        vevent, icalproperty_new_dtstamp(icaltime_from_timet_with_zone(time_t(stamp.msecsSinceEpoch() / 1000),
                                                                       0, icaltimezone_get_utc_timezone())));
    icalcomponent_add_property(vevent, icalproperty_new_dtstart(allDay(occurrence.date)));
    // DTEND is exclusive: an occurrence on 15 August ends on the 16th and fills one day.
    icalcomponent_add_property(vevent, icalproperty_new_dtend(allDay(occurrence.date.addDays(1))));
    icalcomponent_add_property(vevent, icalproperty_new_summary(title.constData()));
    icalcomponent_add_property(vevent, icalproperty_new_description(description.constData()));
    // Transparent events do not count as busy time.
    icalcomponent_add_property(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    for (int daysBefore : anniversary.reminders.daysBefore) {
        icalcomponent* alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm,
                                   icalproperty_new_trigger(trigger(anniversary.reminders, daysBefore)));
        // RFC 5545 requires a description in a DISPLAY alarm itself.
        icalcomponent_add_property(alarm, icalproperty_new_description(description.constData()));
        icalcomponent_add_component(vevent, alarm);
    }
    return vevent;
}

} // namespace

QByteArray icsCalendar(const std::vector<Anniversary>& anniversaries, QDate from, int years, Date stamp) {
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//tembrel//anniversaries//ZH"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalproperty* name = icalproperty_new_x("tembrel 纪念日");
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);
    // The day before the period would repeat: from 2025-03-10 with 1 year, the last day is
    // 2026-03-09.
    const QDate last = from.addYears(years).addDays(-1);
    for (const ListedOccurrence& listed : AnniversaryOccurrences::between(anniversaries, from, last))
        icalcomponent_add_component(
            calendar.get(), event(anniversaries[std::size_t(listed.index)], listed.occurrence, stamp));
    // The _r form returns a buffer that the caller must free, so the bytes are copied out first.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

} // namespace tembrel::AnniversaryCalendarExport
