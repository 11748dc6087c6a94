#pragma once

#include "design/CJKFamily.h"
#include "design/FontWeight.h"

#include <QFont>
#include <QString>

namespace tembrel::LatinFont {

inline const QString familyName = QStringLiteral("Barlow");
inline const QString styleName = QStringLiteral("Medium");

// Adds the Barlow face compiled into the executable to the fonts of the process. Safe to
// call more than once; false when the face could not be registered.
bool registerBundledFace();

// Barlow Medium, without a size of its own.
QFont descriptor();

// Barlow at a size with the family's Chinese face behind it, so that Chinese characters
// fall through to that face; the system font of the fallback weight when Barlow is
// missing. Never fails.
QFont font(double size, CJKFamily cjk, FontWeight fallbackWeight = FontWeight::regular);

QFont::Weight systemWeight(FontWeight weight);

} // namespace tembrel::LatinFont
