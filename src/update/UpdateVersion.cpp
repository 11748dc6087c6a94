#include "update/UpdateVersion.h"

#include <QStringTokenizer>

namespace tembrel::UpdateVersion {

namespace {

const QString zero = QStringLiteral("0");

// The leading run of numeric characters of a piece; any numeral counts towards the run, but
// only ASCII digits give a value.
QString leadingNumber(QStringView piece) {
    QString digits;
    for (const char32_t c : piece.toUcs4()) {
        if (!QChar::isNumber(c))
            break;
        if (c < U'0' || c > U'9')
            return zero;
        if (!digits.isEmpty() || c != U'0')
            digits.append(QChar(c));
    }
    return digits.isEmpty() ? zero : digits;
}

// Digit strings without leading zeros: the longer is the larger, else the first difference.
std::strong_ordering compareNumbers(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return a.size() <=> b.size();
    const int order = a.compare(b);
    return order <=> 0;
}

} // namespace

QStringList components(QStringView text) {
    QStringList result;
    for (const QStringView piece : QStringTokenizer(text, u'.', Qt::SkipEmptyParts))
        result.append(leadingNumber(piece));
    return result;
}

std::strong_ordering compare(QStringView a, QStringView b) {
    const QStringList ca = components(a);
    const QStringList cb = components(b);
    const qsizetype common = std::min(ca.size(), cb.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (const std::strong_ordering order = compareNumbers(ca[i], cb[i]); order != 0)
            return order;
    }
    const QStringList& longer = ca.size() > cb.size() ? ca : cb;
    for (qsizetype i = common; i < longer.size(); ++i) {
        if (longer[i] != zero)
            return ca.size() > cb.size() ? std::strong_ordering::greater : std::strong_ordering::less;
    }
    return std::strong_ordering::equal;
}

bool isNewer(QStringView a, QStringView than) {
    return compare(a, than) == std::strong_ordering::greater;
}

} // namespace tembrel::UpdateVersion
