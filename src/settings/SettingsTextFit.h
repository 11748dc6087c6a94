#pragma once

#include <QFont>
#include <QString>

namespace tembrel {

// A one-line text fitted to a width: the font shrunk as far as `minimumScale` of its size,
// and, if that is still too wide, the text truncated with an ellipsis.
struct FittedText {
    QFont font;
    QString text;
};

inline constexpr double defaultMinimumTextScale = 0.8;

FittedText fitText(const QString& text, const QFont& font, qreal width,
                   double minimumScale = defaultMinimumTextScale);

} // namespace tembrel
