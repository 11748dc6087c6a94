/*
 * Writes a font size as text for use in cache keys.
 */
#include "design/FontCache.h"

#include <QLocale>
#include <cmath>

namespace tembrel {

QString fontSizeKey(double size) {
    // The shortest form would give 12 as "12", so whole sizes take one fixed decimal.
    if (std::isfinite(size) && std::trunc(size) == size && std::abs(size) < 1e15)
        return QString::number(size, 'f', 1);
    return QString::number(size, 'g', QLocale::FloatingPointShortest);
}

} // namespace tembrel
