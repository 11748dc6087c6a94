/*
 * Maps a weight to an identifier for font cache keys and to the style names to try for it, best
 * first.
 */
#include "design/CJKWeight.h"

namespace tembrel {

QString CJKWeight::id() const {
    switch (m_value) {
    case regular:
        return QStringLiteral("regular");
    case medium:
        return QStringLiteral("medium");
    case latin:
        break;
    }
    return QStringLiteral("latin");
}

const QStringList& CJKWeight::candidateStyleNames() const {
    static const QStringList regularStyles{QStringLiteral("Regular")};
    // Both lists prefer Medium; without it, medium goes bolder to Bold, while latin goes lighter
    // to Regular.
    static const QStringList mediumStyles{QStringLiteral("Medium"), QStringLiteral("Bold")};
    static const QStringList latinStyles{QStringLiteral("Medium"), QStringLiteral("Regular")};
    switch (m_value) {
    case regular:
        return regularStyles;
    case medium:
        return mediumStyles;
    case latin:
        break;
    }
    return latinStyles;
}

} // namespace tembrel
