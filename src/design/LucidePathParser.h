#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QStringView>

namespace tembrel {

// Interprets the subset of SVG path data that the icons use (M L H V C S Q T Z and circular A,
// absolute and relative, with implicit repetition) and appends it to a path. Canvas numbers are
// multiplied by `scale` and placed from `origin`. What the parser cannot draw is reported on
// standard output and skipped or cuts the path short; what was drawn before stays.
class LucidePathParser {
public:
    LucidePathParser() = delete;

    static void append(QStringView d, QPainterPath& path, double scale, QPointF origin);
};

} // namespace tembrel
