/*
 * Finds the first face of a Chinese family and weight that passes validation, then hands it out at
 * the size asked for. Faces are cached by family and weight, sized fonts by those two plus the
 * size, so a new size of a known face skips the search.
 */
#include "design/CJKResolver.h"

#include "design/FontCache.h"
#include "design/FontResolver.h"
#include "design/FontSize.h"

#include <QRawFont>

namespace tembrel::CJKResolver {

namespace {

FontCache<QFont>& descriptorCache() {
    static FontCache<QFont> descriptors(16);
    return descriptors;
}

FontCache<QFont>& cache() {
    static FontCache<QFont> fonts(64);
    return fonts;
}

QString descriptorKey(CJKFamily family, CJKWeight weight) {
    return family.id() + u'@' + weight.id();
}

} // namespace

bool coversChinese(const QFont& descriptor) {
    QFont probe = descriptor;
    setDesignSize(probe, probeSize);
    return QRawFont::fromFont(probe).supportsCharacter(QChar(0x4E2D));
}

std::optional<QFont> descriptor(CJKFamily family, CJKWeight weight) {
    const QString key = descriptorKey(family, weight);
    if (auto cached = descriptorCache().object(key))
        return cached;
    for (const QString& familyName : family.candidateFamilies()) {
        // Each style of one family is tried before the next family: medium songti takes Noto Serif
        // SC Bold ahead of Noto Serif TC Medium.
        for (const QString& styleName : weight.candidateStyleNames()) {
            const auto face = FontResolver::resolve(familyName, styleName, probeSize);
            if (face && coversChinese(*face)) {
                descriptorCache().insert(key, *face);
                return face;
            }
        }
    }
    return std::nullopt;
}

std::optional<QFont> font(CJKFamily family, CJKWeight weight, double size) {
    const QString key = descriptorKey(family, weight) + u'@' + fontSizeKey(size);
    if (auto cached = cache().object(key))
        return cached;
    auto sized = descriptor(family, weight);
    if (!sized)
        return std::nullopt;
    // The cached face was returned as a copy, so resizing it here leaves the entry in the
    // descriptor cache untouched.
    setDesignSize(*sized, size);
    cache().insert(key, *sized);
    return sized;
}

} // namespace tembrel::CJKResolver
