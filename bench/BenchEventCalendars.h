#pragma once

#include "events/EventCalendarDays.h"
#include "events/EventFeed.h"

#include <QDate>
#include <memory>

// Three subscribed calendars as a user might have them, around the day given: a work calendar with a
// weekly meeting series and 60 meetings, a family one with 20 all-day events of one to three days,
// and a shared one with 40 events at any hour; their series prepared as the application's worker
// does.
inline std::shared_ptr<const tembrel::EventCalendarDays> benchThreeCalendars(QDate around) {
    using namespace tembrel;
    const auto feed = [&](int singles, bool allDay, bool series, int salt) {
        QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tembrel bench//three//ZH\r\n";
        const auto event = [&](const QByteArray& uid, const QByteArray& times, const QByteArray& title) {
            ics += "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20250101T000000Z\r\n" + times +
                   "SUMMARY:" + title + "\r\nEND:VEVENT\r\n";
        };
        if (series) {
            const QByteArray start = around.addDays(-400).toString(QStringLiteral("yyyyMMdd")).toLatin1();
            event("series@bench",
                  "DTSTART:" + start + "T020000Z\r\nDTEND:" + start + "T030000Z\r\nRRULE:FREQ=WEEKLY\r\n",
                  "周会");
        }
        for (int i = 0; i < singles; ++i) {
            const QDate day = around.addDays((i * 7 + salt) % 120 - 60);
            const QByteArray date = day.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            const QByteArray uid = QByteArray::number(salt) + '-' + QByteArray::number(i) + "@bench";
            if (allDay) {
                const QByteArray end = day.addDays(1 + i % 3).toString(QStringLiteral("yyyyMMdd")).toLatin1();
                event(uid, "DTSTART;VALUE=DATE:" + date + "\r\nDTEND;VALUE=DATE:" + end + "\r\n", "家里的事");
            } else {
                const QByteArray hour = QByteArray::number(10 + (i * 5 + salt) % 14);
                event(uid, "DTSTART:" + date + 'T' + hour + "0000Z\r\nDURATION:PT1H\r\n",
                      "会议 " + QByteArray::number(i));
            }
        }
        ics += "END:VCALENDAR\r\n";
        auto parsed = std::get<std::shared_ptr<const EventFeed>>(EventFeed::parse(ics));
        parsed->prepareAround(around);
        return parsed;
    };
    return std::make_shared<const EventCalendarDays>(
        std::vector<EventCalendarDays::Calendar>{
            {QStringLiteral("work"), 0x2563EB, feed(60, false, true, 1)},
            {QStringLiteral("family"), 0x16A34A, feed(20, true, false, 2)},
            {QStringLiteral("shared"), 0xDB2777, feed(40, false, false, 3)}},
        false);
}
