#pragma once

#include <QFont>
#include <QString>
#include <optional>

namespace tembrel::FontResolver {

// A validated face: a font whose family and style name are the ones given. The
// returned font is size-independent in use: callers set their own size on a copy.
// Results are cached by face; a face that is not real is never cached.
std::optional<QFont> resolve(const QString& family, const QString& styleName, double size);

// True when the font the platform makes for `font` is exactly that family and style and
// has more than 100 glyphs. Font matching silently substitutes another family, and
// fontconfig answers Regular when the asked-for style is missing, so both are checked.
bool isReal(const QFont& font, const QString& family, const QString& styleName);

} // namespace tembrel::FontResolver
