/*
 * Turns instants into Chinese calendar fields and texts through ICU, reckoned in China's time
 * zone. The constructor sets up one calendar and two formatters, which later calls reuse; reading
 * the fields moves the shared calendar to the instant asked for. An ICU failure during setup or
 * while reading fields ends the program.
 */
#include "IcuChineseCalendar.h"

#include <QtGlobal>
#include <unicode/calendar.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace tembrel::test {

namespace {

std::unique_ptr<icu::SimpleDateFormat> chineseFormatter(const char* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("zh_CN@calendar=chinese");
    auto formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(pattern), locale, status);
    if (U_FAILURE(status))
        qFatal("ICU formatter: %s", u_errorName(status));
    // The formatter takes ownership of the zone. Without it, days would turn at midnight of the
    // machine's own zone.
    formatter->adoptTimeZone(icu::TimeZone::createTimeZone("Asia/Shanghai"));
    return formatter;
}

} // namespace

IcuChineseCalendar::IcuChineseCalendar() {
    UErrorCode status = U_ZERO_ERROR;
    m_calendar.reset(icu::Calendar::createInstance(icu::TimeZone::createTimeZone("Asia/Shanghai"),
                                                   icu::Locale("zh_CN@calendar=chinese"), status));
    if (U_FAILURE(status))
        qFatal("ICU calendar: %s", u_errorName(status));
    m_monthFormat = chineseFormatter("MMM");
    m_dayFormat = chineseFormatter("d");
}

// Defined here because the unique_ptr members need the complete ICU types, which the header only
// declares.
IcuChineseCalendar::~IcuChineseCalendar() = default;

IcuChineseCalendar::Fields IcuChineseCalendar::fieldsAt(qint64 msecsSinceEpoch) {
    UErrorCode status = U_ZERO_ERROR;
    m_calendar->setTime(UDate(msecsSinceEpoch), status);
    Fields fields;
    // ICU counts months from 0. A leap month has the same number as the month it follows, so only
    // the flag below tells them apart.
    fields.month = m_calendar->get(UCAL_MONTH, status) + 1;
    fields.leap = m_calendar->get(UCAL_IS_LEAP_MONTH, status) != 0;
    fields.day = m_calendar->get(UCAL_DATE, status);
    // ICU calls do nothing once the status holds a failure, so one check covers all the calls
    // above.
    if (U_FAILURE(status))
        qFatal("ICU fields: %s", u_errorName(status));
    return fields;
}

QString IcuChineseCalendar::format(icu::SimpleDateFormat& formatter, qint64 msecsSinceEpoch) {
    icu::UnicodeString text;
    formatter.format(UDate(msecsSinceEpoch), text);
    // The length is passed because ICU's buffer need not end in a null character.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}

QString IcuChineseCalendar::monthTextAt(qint64 msecsSinceEpoch) {
    return format(*m_monthFormat, msecsSinceEpoch);
}

QString IcuChineseCalendar::dayTextAt(qint64 msecsSinceEpoch) {
    return format(*m_dayFormat, msecsSinceEpoch);
}

} // namespace tembrel::test
