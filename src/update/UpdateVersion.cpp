#include "update/UpdateVersion.h"

#include <QStringTokenizer>
#include <limits>

namespace tembrel::UpdateVersion {

namespace {

// The leading run of numeric characters of a piece; any numeral counts towards the run, but
// only ASCII digits give a value.
qint64 leadingNumber(QStringView piece) {
    qint64 value = 0;
    bool parsable = true;
    bool any = false;
    for (const char32_t c : piece.toUcs4()) {
        if (!QChar::isNumber(c))
            break;
        any = true;
        if (c < U'0' || c > U'9') {
            parsable = false;
            continue;
        }
        const qint64 digit = c - U'0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            parsable = false;
        else
            value = value * 10 + digit;
    }
    return any && parsable ? value : 0;
}

} // namespace

QList<qint64> components(QStringView text) {
    QList<qint64> result;
    for (const QStringView piece : QStringTokenizer(text, u'.', Qt::SkipEmptyParts))
        result.append(leadingNumber(piece));
    return result;
}

std::strong_ordering compare(QStringView a, QStringView b) {
    const QList<qint64> ca = components(a);
    const QList<qint64> cb = components(b);
    const qsizetype common = std::min(ca.size(), cb.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (ca[i] != cb[i])
            return ca[i] <=> cb[i];
    }
    const QList<qint64>& longer = ca.size() > cb.size() ? ca : cb;
    for (qsizetype i = common; i < longer.size(); ++i) {
        if (longer[i] != 0)
            return ca.size() > cb.size() ? std::strong_ordering::greater : std::strong_ordering::less;
    }
    return std::strong_ordering::equal;
}

bool isNewer(QStringView a, QStringView than) {
    return compare(a, than) == std::strong_ordering::greater;
}

} // namespace tembrel::UpdateVersion
