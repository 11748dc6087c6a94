/*
 * Turns a date into the tray's text by handing an ICU formatter a pattern, a locale and China's
 * offset. The formatter is built for each call, since its offset is right only for the instant
 * being formatted.
 */
#include "preferences/MenuBarDateFormat.h"

#include "model/ChinaTimeZone.h"
#include "model/SystemLog.h"

#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

namespace tembrel {

QString MenuBarDateFormat::dateFormat() const {
    // For 8 September 2026, monthDay gives 9月8日 and dash gives 2026-09-08: a single M or d is not
    // padded. Quoted characters are literal text.
    switch (Value(*this)) {
    case monthDay:
        return QStringLiteral("M'月'd'日'");
    case yearMonthDay:
        return QStringLiteral("yyyy'年'M'月'd'日'");
    case dash:
        return QStringLiteral("yyyy-MM-dd");
    case slash:
        return QStringLiteral("yyyy/MM/dd");
    case ddmmyyyy:
        return QStringLiteral("dd/MM/yyyy");
    case sep82026:
        return QStringLiteral("MMM d, yyyy");
    case eightSep2026:
        return QStringLiteral("d MMM yyyy");
    case sep8:
        break;
    }
    return QStringLiteral("MMM d");
}

QString MenuBarDateFormat::string(Date from, MenuBarDateFormat format) {
    const QString pattern = format.dateFormat();
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(
        icu::UnicodeString(reinterpret_cast<const UChar*>(pattern.utf16()), int32_t(pattern.size())),
        icu::Locale(format.usesEnglishLocale() ? "en_US" : "zh_CN"), status);
    if (U_FAILURE(status)) {
        systemLog(QStringLiteral("[MenuBarDateFormat] 无法创建日期格式 %1：%2")
                      .arg(format.rawValue(), QString::fromLatin1(u_errorName(status))));
        return QString();
    }
    // The offset of China's civil time at that instant, from the same table as every
    // other calendar reading of the system.
    const int offsetMsecs = Date::china().offsetSecondsAt(from.msecsSinceEpoch()) * 1000;
    // The formatter takes ownership of the zone, so it must not be deleted here.
    formatter.adoptTimeZone(new icu::SimpleTimeZone(offsetMsecs, icu::UnicodeString(u"Asia/Shanghai")));
    icu::UnicodeString text;
    formatter.format(UDate(from.msecsSinceEpoch()), text);
    // The length is passed because ICU's buffer need not end in a null character.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString MenuBarDateFormat::sampleText() const {
    return string(Date::now(), *this);
}

} // namespace tembrel
