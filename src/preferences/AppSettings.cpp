/*
 * Loads the settings from a QSettings store into fields at construction, then serves reads from
 * those fields alone. Each setter goes through assign(), which updates the field, saves, checks
 * the store and emits the signals, in that order. Unusable stored values fall back to a default
 * for each setting. Migration has to run before shared() first builds the object, because the
 * store is not read again afterwards.
 */
#include "preferences/AppSettings.h"

#include "model/SystemLog.h"
#include "model/UserDefaults.h"
#include "preferences/AppNotifications.h"
#include "preferences/LegacyDefaultsMigration.h"

#include <QDir>
#include <QFileInfo>

namespace tembrel {

namespace {

// The file as the user knows it: under the home folder written with "~".
QString shownPath(const QString& path) {
    const QString home = QDir::homePath();
    // The slash keeps sibling folders apart: with home /home/ann, /home/ann/x becomes ~/x but
    // /home/ann2/x stays whole.
    if (path.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + path.mid(home.size());
    return path;
}

} // namespace

// INI files hand booleans back as the strings "true"/"false" after a restart, and a foreign
// store may hold numbers. Anything else is not a boolean.
std::optional<bool> AppSettings::booleanReading(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // Any non-zero number is true, so a stored number 2 reads as true, while the text "2"
        // below is not a boolean.
        return value.toDouble() != 0;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed().toLower();
        if (text == u"true" || text == u"yes" || text == u"1")
            return true;
        if (text == u"false" || text == u"no" || text == u"0")
            return false;
        return std::nullopt;
    }
    default:
        // A missing key arrives here as an invalid variant, which is how readFlag() comes to use
        // its fallback.
        return std::nullopt;
    }
}

const QStringList& AppSettings::Keys::migratable() {
    // Built at the first call, not at program start, so the key strings are copied only once they
    // are needed.
    static const QStringList keys{dateFormat, showWeekday,     menuBarStyle,    themeMode,
                                  isPinned,   showLunarInGrid, autoShowAtLaunch};
    return keys;
}

AppSettings& AppSettings::shared() {
    static AppSettings settings(openStandardStore());
    return settings;
}

std::unique_ptr<QSettings> AppSettings::openStandardStore() {
    return openUserDefaults();
}

void AppSettings::migrateLegacyDefaultsIfNeeded() {
    const auto legacy = LegacyDefaultsMigration::openLegacySuite();
    // No flag is written on this path, so the migration is tried again at the next start.
    if (!legacy)
        return;
    const auto current = openStandardStore();
    LegacyDefaultsMigration::migrate(*legacy, *current, Keys::migratable());
}

// The fields read through m_store in their initialisers, so m_store must stay declared before them
// in the class.
AppSettings::AppSettings(std::unique_ptr<QSettings> store, QObject* parent)
    : QObject(parent), m_store(std::move(store)),
      m_dateFormat(readEnum(Keys::dateFormat, MenuBarDateFormat(MenuBarDateFormat::monthDay))),
      m_showWeekday(readFlag(Keys::showWeekday, false)),
      m_menuBarStyle(readEnum(Keys::menuBarStyle, MenuBarStyle(MenuBarStyle::plain))),
      m_themeMode(readEnum(Keys::themeMode, AppThemeMode(AppThemeMode::light))),
      m_isPinned(readFlag(Keys::isPinned, false)), m_showLunarInGrid(readFlag(Keys::showLunarInGrid, true)),
      m_autoShowAtLaunch(readFlag(Keys::autoShowAtLaunch, true)) {
    checkStore();
}

// Called at start and after each save: the first problem found is logged and kept.
void AppSettings::checkStore() {
    // The first problem is never cleared, so canSave() does not return to true during the object's
    // life.
    if (!m_saveProblem.isEmpty())
        return;
    const QString path = m_store->fileName();
    const QFileInfo file(path);
    QString reason;
    // The order of the tests picks the message: a folder is named as such before any access error,
    // and an unreadable file before the general case of one that cannot be written.
    if (file.isDir()) {
        reason = QStringLiteral("is a folder");
        m_saveProblem = QStringLiteral("%1 是文件夹").arg(shownPath(path));
    } else if (m_store->status() == QSettings::AccessError && file.exists() && !file.isReadable()) {
        reason = QStringLiteral("cannot be read");
        m_saveProblem = QStringLiteral("无法读取 %1").arg(shownPath(path));
    } else if (m_store->status() == QSettings::AccessError || !m_store->isWritable()) {
        reason = QStringLiteral("cannot be written");
        m_saveProblem = QStringLiteral("无法写入 %1").arg(shownPath(path));
    } else {
        return;
    }
    systemLog(QStringLiteral("[AppSettings] %1 %2: changes last only until tembrel quits").arg(path, reason));
    // During construction nothing can be connected yet, so a problem found at start has to be read
    // from canSave().
    Q_EMIT canSaveChanged(false);
}

QString AppSettings::cannotSaveNotice() const {
    return m_saveProblem.isEmpty() ? QString() : QStringLiteral("设置无法保存：") + m_saveProblem;
}

// An unrecognised value is left in the store until the setting is next assigned.
template <typename T> T AppSettings::readEnum(const QString& key, T fallback) const {
    const QVariant stored = m_store->value(key);
    // Also covers a missing key, whose variant is invalid and not a string.
    if (stored.typeId() != QMetaType::QString)
        return fallback;
    return T::fromRawValue(stored.toString()).value_or(fallback);
}

bool AppSettings::readFlag(const QString& key, bool fallback) const {
    return booleanReading(m_store->value(key)).value_or(fallback);
}

template <typename T, typename Changed>
void AppSettings::assign(T& field, T value, const QString& key, const QVariant& stored, Changed changed) {
    // The field changes first, so slots that read the setting back see the new value even if
    // saving fails.
    field = value;
    m_store->setValue(key, stored);
    // Writes out at once, so that the status checkStore() reads next reflects this very save.
    m_store->sync();
    checkStore();
    Q_EMIT(this->*changed)(value);
    Q_EMIT AppNotifications::shared().menuBarSettingsDidChange();
}

void AppSettings::setDateFormat(MenuBarDateFormat value) {
    // The raw value is stored as text because readEnum() accepts nothing but strings.
    assign(m_dateFormat, value, Keys::dateFormat, value.rawValue(), &AppSettings::dateFormatChanged);
}

void AppSettings::setShowWeekday(bool value) {
    assign(m_showWeekday, value, Keys::showWeekday, value, &AppSettings::showWeekdayChanged);
}

void AppSettings::setMenuBarStyle(MenuBarStyle value) {
    assign(m_menuBarStyle, value, Keys::menuBarStyle, value.rawValue(), &AppSettings::menuBarStyleChanged);
}

void AppSettings::setThemeMode(AppThemeMode value) {
    assign(m_themeMode, value, Keys::themeMode, value.rawValue(), &AppSettings::themeModeChanged);
}

void AppSettings::setIsPinned(bool value) {
    assign(m_isPinned, value, Keys::isPinned, value, &AppSettings::isPinnedChanged);
}

void AppSettings::setShowLunarInGrid(bool value) {
    assign(m_showLunarInGrid, value, Keys::showLunarInGrid, value, &AppSettings::showLunarInGridChanged);
}

void AppSettings::setAutoShowAtLaunch(bool value) {
    assign(m_autoShowAtLaunch, value, Keys::autoShowAtLaunch, value, &AppSettings::autoShowAtLaunchChanged);
}

QString AppSettings::menuBarText(Date date) const {
    const QString text = MenuBarDateFormat::string(date, m_dateFormat);
    if (!m_showWeekday)
        return text;
    return text + u' ' + date.weekdayShortChinese();
}

} // namespace tembrel
