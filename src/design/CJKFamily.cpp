/*
 * Maps the chosen Chinese family to a short identifier, which goes into font cache keys, and to an
 * ordered list of family names to try.
 */
#include "design/CJKFamily.h"

namespace tembrel {

QString CJKFamily::id() const {
    return m_value == songti ? QStringLiteral("songti") : QStringLiteral("pingfang");
}

const QStringList& CJKFamily::candidateFamilies() const {
    // Built once on first use; the returned reference stays valid until the program exits.
    static const QStringList songtiFamilies{
        QStringLiteral("Noto Serif SC"),       QStringLiteral("Noto Serif TC"),
        QStringLiteral("Songti SC"),           QStringLiteral("Noto Serif CJK SC"),
        QStringLiteral("Source Han Serif SC"),
    };
    static const QStringList pingFangFamilies{
        QStringLiteral("PingFang SC"),
        QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Source Han Sans SC"),
    };
    return m_value == songti ? songtiFamilies : pingFangFamilies;
}

} // namespace tembrel
