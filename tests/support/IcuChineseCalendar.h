#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
class SimpleDateFormat;
U_NAMESPACE_END

namespace tembrel::test {

// ICU's Chinese calendar in China time, used as an independent reference (not thread-safe).
class IcuChineseCalendar {
public:
    IcuChineseCalendar();
    ~IcuChineseCalendar();

    struct Fields {
        int month = 0; // 1 = first month
        bool leap = false;
        int day = 0;
    };
    Fields fieldsAt(qint64 msecsSinceEpoch);
    // The zh_CN "MMM" and "d" texts of the Chinese calendar.
    QString monthTextAt(qint64 msecsSinceEpoch);
    QString dayTextAt(qint64 msecsSinceEpoch);

private:
    QString format(icu::SimpleDateFormat& formatter, qint64 msecsSinceEpoch);

    std::unique_ptr<icu::Calendar> m_calendar;
    std::unique_ptr<icu::SimpleDateFormat> m_monthFormat;
    std::unique_ptr<icu::SimpleDateFormat> m_dayFormat;
};

} // namespace tembrel::test
