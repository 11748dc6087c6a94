/*
 * Turns desktop settings into two optional hints, reduce motion and reduce transparency. A parser
 * leaves a hint empty when its source says nothing about it, so sources can be layered with
 * fillFrom, where the earlier one wins. Only resolved turns what is still unknown into false, so
 * it belongs after the last fillFrom.
 */
#include "platform/linux/AccessibilityHints.h"

#include "model/SystemLog.h"
#include "platform/linux/KeyFile.h"

#include <QStringList>

namespace tembrel {

namespace {

// The value of `key` in `[group]` of an INI-style text; keys may carry KDE's "[$i]"-style marks.
std::optional<QString> iniValue(const QString& text, const QString& group, const QString& key) {
    // The mark is cut off before comparing, so "AnimationDurationFactor[$i]" matches
    // "AnimationDurationFactor". The first matching entry wins.
    for (const KeyFile::Entry& entry : KeyFile::groupEntries(text, group)) {
        const qsizetype mark = entry.key.indexOf(QLatin1Char('['));
        if (QStringView(entry.key).left(mark > 0 ? mark : entry.key.size()) == key)
            return entry.value;
    }
    return std::nullopt;
}

// Case is ignored. Other spellings, such as "yes", give nullopt rather than false, so that the
// caller can log them and leave the hint unknown.
std::optional<bool> iniBool(const QString& value) {
    const QString v = value.toLower();
    if (v == QLatin1String("true") || v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("false") || v == QLatin1String("0"))
        return false;
    return std::nullopt;
}

// A number that may arrive as any numeric type or as text.
std::optional<double> numberOf(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

void logForeign(const QString& source, const QString& key, const QString& value) {
    // The three-argument arg() fills all places in one pass, so a "%2" inside a foreign value
    // stays as it is.
    systemLog(QStringLiteral("[DesktopPreferences] %1 的 %2=%3 无法识别，已忽略").arg(source, key, value));
}

// KDE scales every animation by this factor; 0 turns animations off.
std::optional<bool> reduceMotionFromKdeFactor(const QVariant& value, const QString& source) {
    const auto factor = numberOf(value);
    // Text that is no number, or a negative factor, says nothing about motion; answering false
    // here would block other sources in fillFrom.
    if (!factor || *factor < 0) {
        logForeign(source, QStringLiteral("AnimationDurationFactor"), value.toString());
        return std::nullopt;
    }
    // Only zero counts as off: a factor of 0.5 shortens animations but still gives false.
    return *factor == 0;
}

} // namespace

// A stored false is an answer too and is kept; only an empty hint is filled.
void AccessibilityHints::fillFrom(const AccessibilityHints& other) {
    if (!reduceMotion)
        reduceMotion = other.reduceMotion;
    if (!reduceTransparency)
        reduceTransparency = other.reduceTransparency;
}

AccessibilityOptions AccessibilityHints::resolved() const {
    return {reduceMotion.value_or(false), reduceTransparency.value_or(false)};
}

AccessibilityHints hintsFromPortal(const QMap<QString, QVariantMap>& settings) {
    AccessibilityHints standard;
    const QVariantMap appearance = settings.value(QStringLiteral("org.freedesktop.appearance"));
    // Unknown values of these two keys mean "no preference".
    if (const auto motion = appearance.find(QStringLiteral("reduced-motion")); motion != appearance.end())
        standard.reduceMotion = motion->toUInt() == 1;
    if (const auto contrast = appearance.find(QStringLiteral("contrast")); contrast != appearance.end())
        standard.reduceTransparency = contrast->toUInt() == 1;

    // Desktop-specific keys are gathered apart from the standard ones so that they only fill gaps:
    // a reduced-motion of 0 stands even when enable-animations is false.
    AccessibilityHints desktop;
    const QVariantMap gnome = settings.value(QStringLiteral("org.gnome.desktop.interface"));
    if (const auto animations = gnome.find(QStringLiteral("enable-animations")); animations != gnome.end())
        desktop.reduceMotion = !animations->toBool();
    const QVariantMap gnomeA11y = settings.value(QStringLiteral("org.gnome.desktop.a11y.interface"));
    if (const auto high = gnomeA11y.find(QStringLiteral("high-contrast")); high != gnomeA11y.end())
        desktop.reduceTransparency = high->toBool();
    // Read after GNOME's key, so KDE's factor replaces the motion hint when both are present.
    const QVariantMap kde = settings.value(QStringLiteral("org.kde.kdeglobals.KDE"));
    if (const auto factor = kde.find(QStringLiteral("AnimationDurationFactor")); factor != kde.end())
        desktop.reduceMotion = reduceMotionFromKdeFactor(*factor, QStringLiteral("设置门户"));

    standard.fillFrom(desktop);
    return standard;
}

AccessibilityHints hintsFromKdeGlobals(const QString& text) {
    AccessibilityHints hints;
    if (const auto factor = iniValue(text, QStringLiteral("KDE"), QStringLiteral("AnimationDurationFactor")))
        hints.reduceMotion = reduceMotionFromKdeFactor(*factor, QStringLiteral("kdeglobals"));
    return hints;
}

AccessibilityHints hintsFromGtkSettings(const QString& text) {
    AccessibilityHints hints;
    const QString group = QStringLiteral("Settings");
    if (const auto animations = iniValue(text, group, QStringLiteral("gtk-enable-animations"))) {
        if (const auto enabled = iniBool(*animations))
            hints.reduceMotion = !*enabled;
        else
            logForeign(QStringLiteral("settings.ini"), QStringLiteral("gtk-enable-animations"), *animations);
    }
    // Any theme name settles this hint: "HighContrastInverse" gives true, "Adwaita" gives false.
    // Only a missing key leaves it unknown.
    if (const auto theme = iniValue(text, group, QStringLiteral("gtk-theme-name")))
        hints.reduceTransparency = theme->startsWith(QLatin1String("HighContrast"), Qt::CaseInsensitive);
    return hints;
}

} // namespace tembrel
