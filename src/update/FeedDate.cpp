/*
 * Turns feed date text into a UTC time with ICU, whose fixed POSIX locale keeps English day and
 * month names readable on machines set to another language.
 */
#include "update/FeedDate.h"

#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace tembrel {

namespace {

icu::UnicodeString toUnicode(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

} // namespace

std::optional<QDateTime> parseFeedDate(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(u"EEE, dd MMM yyyy HH:mm:ss Z"),
                                 icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status))
        return std::nullopt;
    format.adoptTimeZone(icu::TimeZone::getGMT()->clone());
    // Strict parsing refuses impossible fields such as day 32 instead of rolling them over.
    format.setLenient(false);

    const icu::UnicodeString input = toUnicode(text);
    icu::ParsePosition position(0);
    const UDate parsed = format.parse(input, position);
    // The whole text must match, so trailing characters fail too. "Tue, 04 Mar 2025 09:30:00
    // +0800" passes and becomes 01:30 UTC.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(parsed), Qt::UTC);
}

} // namespace tembrel
