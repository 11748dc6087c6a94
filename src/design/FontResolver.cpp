/*
 * Turns a family and style name into a font proven to be that very face: it builds the font, asks
 * the platform which face it picked, and compares the names and glyph count.
 */
#include "design/FontResolver.h"

#include "design/FontCache.h"
#include "design/FontSize.h"

#include <QRawFont>
#include <QtEndian>

namespace tembrel::FontResolver {

namespace {

constexpr int minimumGlyphCount = 101;

FontCache<QFont>& cache() {
    static FontCache<QFont> fonts(64);
    return fonts;
}

// The glyph count of the face, from its 'maxp' table (numGlyphs at offset 4).
int glyphCount(const QRawFont& face) {
    const QByteArray maxp = face.fontTable("maxp");
    // The count fills bytes 4 and 5, so a shorter or absent table gives 0 and isReal rejects the
    // face.
    if (maxp.size() < 6)
        return 0;
    return qFromBigEndian<quint16>(maxp.constData() + 4);
}

} // namespace

bool isReal(const QFont& font, const QString& family, const QString& styleName) {
    const QRawFont face = QRawFont::fromFont(font);
    return face.isValid() && face.familyName() == family && face.styleName() == styleName &&
           glyphCount(face) >= minimumGlyphCount;
}

std::optional<QFont> resolve(const QString& family, const QString& styleName, double size) {
    // The size is left out of the key, so a hit carries the size of the call that filled the
    // entry.
    const QString key = family + u'@' + styleName;
    if (auto cached = cache().object(key))
        return cached;
    QFont font;
    font.setFamilies({family});
    font.setStyleName(styleName);
    setDesignSize(font, size);
    if (!isReal(font, family, styleName))
        return std::nullopt;
    cache().insert(key, font);
    return font;
}

} // namespace tembrel::FontResolver
