/*
 * Builds Barlow with a Chinese family behind it, dropping to Barlow alone and then to the system
 * font as faces turn out to be missing. The size-free descriptor is sized, joined with the family
 * CJKResolver found, checked by FontResolver and cached. Fallback results are cached too, so
 * registerBundledFace has to run before the first call of font() if Barlow is not installed.
 */
#include "design/LatinFont.h"

#include "design/CJKResolver.h"
#include "design/FontCache.h"
#include "design/FontResolver.h"
#include "design/FontSize.h"
#include "design/OnceLog.h"

#include <QFontDatabase>

namespace tembrel::LatinFont {

namespace {

FontCache<QFont>& cache() {
    static FontCache<QFont> fonts(64);
    return fonts;
}

QFont sized(QFont font, double size) {
    setDesignSize(font, size);
    return font;
}

} // namespace

bool registerBundledFace() {
    // Registration runs once per process; later calls return the first outcome, even a failure. Qt
    // reports failure as -1, and 0 is a valid id.
    static const bool registered =
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Barlow-Medium.ttf")) >= 0;
    return registered;
}

QFont descriptor() {
    QFont font;
    font.setFamilies({familyName});
    font.setStyleName(styleName);
    // The weight guides the choice of face in the cascade's Chinese family, where a
    // style named Medium may not exist.
    font.setWeight(QFont::Medium);
    return font;
}

QFont font(double size, CJKFamily cjk, FontWeight fallbackWeight) {
    const QString key = familyName + u'@' + fontSizeKey(size) + u'@' + cjk.id();
    if (auto cached = cache().object(key))
        return *cached;
    const QFont latin = sized(descriptor(), size);
    const auto chinese = CJKResolver::descriptor(cjk, CJKWeight::latin);
    QFont result;
    if (chinese) {
        QFont cascade = latin;
        // Order matters: Qt looks for a character in Barlow first and turns to the Chinese family
        // for those it lacks. Only the family name is taken from the resolved face, and
        // constFirst() needs a non-empty list, which holds because FontResolver::resolve sets
        // exactly one family.
        cascade.setFamilies({familyName, chinese->families().constFirst()});
        if (FontResolver::isReal(cascade, familyName, styleName)) {
            result = cascade;
        } else {
            missingFontLog().write(
                QStringLiteral(
                    "[Typography] Barlow 字体不可用（family '%1' 没解析到可用字面），降级为系统字体 —— "
                    "检查 app bundle 的 Contents/Resources/Fonts 与 Info.plist 的 "
                    "ATSApplicationFontsPath")
                    .arg(familyName));
            result = systemFont(size, systemWeight(fallbackWeight));
        }
    } else {
        missingFontLog().write(
            QStringLiteral("[Typography] 没有可用的中文族（%1），Barlow 退回无级联 —— 中文将走系统回退")
                .arg(cjk.id()));
        // As the warning says: Barlow alone, Chinese taken from the platform's fallback.
        result = FontResolver::isReal(latin, familyName, styleName)
                     ? latin
                     : systemFont(size, systemWeight(fallbackWeight));
    }
    cache().insert(key, result);
    return result;
}

QFont::Weight systemWeight(FontWeight weight) {
    switch (weight) {
    case FontWeight::black:
    case FontWeight::heavy:
        return QFont::ExtraBold;
    case FontWeight::bold:
        return QFont::Bold;
    case FontWeight::semibold:
        return QFont::DemiBold;
    case FontWeight::medium:
        return QFont::Medium;
    case FontWeight::light:
        return QFont::Light;
    case FontWeight::ultraLight:
    case FontWeight::thin:
    case FontWeight::regular:
        break;
    }
    return QFont::Normal;
}

} // namespace tembrel::LatinFont
