/*
 * Fills lines greedily, measuring each candidate line whole, separator included.
 */
#include "panel/views/HeroSubtitlePacker.h"

#include <QFontMetricsF>

namespace tembrel::HeroSubtitlePacker {

QStringList pack(const QStringList& items, QStringView separator, double maxWidth, const QFont& font) {
    QStringList lines;
    QString current;
    for (const QString& item : items) {
        // Empty means no line has begun, so a leading empty item is dropped and brings no
        // separator.
        if (current.isEmpty()) {
            current = item;
            continue;
        }
        QString candidate = current + separator.toString() + item;
        // With a width of 100 and a separator of 5, items of 40, 50 and 30 give 95 for the first
        // two; adding the third would make 130, so it starts a new line.
        if (width(candidate, font) <= maxWidth) {
            current = std::move(candidate);
        } else {
            lines.append(current);
            current = item;
        }
    }
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

double width(const QString& text, const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

} // namespace tembrel::HeroSubtitlePacker
