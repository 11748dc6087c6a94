#pragma once

#include "design/MenuBarStyle.h"
#include "model/Date.h"
#include "preferences/AppThemeMode.h"
#include "preferences/MenuBarDateFormat.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace tembrel {

// Every user choice, loaded once from the user's settings store and written straight
// back on each assignment. Each assignment, also of the value a setting already has,
// emits the property's change signal and then AppNotifications::menuBarSettingsDidChange.
// A store that cannot keep changes (its file a folder, unreadable or read-only, or a save
// that failed) is logged once and reported through canSave(); the settings still apply
// until tembrel quits. Main thread only.
class AppSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        tembrel::MenuBarDateFormat dateFormat READ dateFormat WRITE setDateFormat NOTIFY dateFormatChanged)
    Q_PROPERTY(bool showWeekday READ showWeekday WRITE setShowWeekday NOTIFY showWeekdayChanged)
    Q_PROPERTY(
        tembrel::MenuBarStyle menuBarStyle READ menuBarStyle WRITE setMenuBarStyle NOTIFY menuBarStyleChanged)
    Q_PROPERTY(tembrel::AppThemeMode themeMode READ themeMode WRITE setThemeMode NOTIFY themeModeChanged)
    Q_PROPERTY(bool isPinned READ isPinned WRITE setIsPinned NOTIFY isPinnedChanged)
    Q_PROPERTY(
        bool showLunarInGrid READ showLunarInGrid WRITE setShowLunarInGrid NOTIFY showLunarInGridChanged)
    Q_PROPERTY(
        bool autoShowAtLaunch READ autoShowAtLaunch WRITE setAutoShowAtLaunch NOTIFY autoShowAtLaunchChanged)

public:
    static AppSettings& shared();
    // The user's own store: per user, no system-wide fallbacks.
    static std::unique_ptr<QSettings> openStandardStore();
    // Copies the settings of the legacy suite once per user; call before the first shared().
    static void migrateLegacyDefaultsIfNeeded();

    // Loads every setting from the store; the store is kept for writing.
    explicit AppSettings(std::unique_ptr<QSettings> store, QObject* parent = nullptr);

    MenuBarDateFormat dateFormat() const { return m_dateFormat; }
    bool showWeekday() const { return m_showWeekday; }
    MenuBarStyle menuBarStyle() const { return m_menuBarStyle; }
    AppThemeMode themeMode() const { return m_themeMode; }
    bool isPinned() const { return m_isPinned; }
    bool showLunarInGrid() const { return m_showLunarInGrid; }
    bool autoShowAtLaunch() const { return m_autoShowAtLaunch; }

    void setDateFormat(MenuBarDateFormat value);
    void setShowWeekday(bool value);
    void setMenuBarStyle(MenuBarStyle value);
    void setThemeMode(AppThemeMode value);
    void setIsPinned(bool value);
    void setShowLunarInGrid(bool value);
    void setAutoShowAtLaunch(bool value);

    bool canSave() const { return m_saveProblem.isEmpty(); }
    // "设置无法保存：" and the reason, for the settings window; empty while changes are saved.
    QString cannotSaveNotice() const;

    // The boolean reading of a stored value; nothing when the value is not a boolean.
    static std::optional<bool> booleanReading(const QVariant& value);

    // The tray text of a date: the chosen format, then a space and the Chinese short
    // weekday when that is on.
    QString menuBarText(Date date) const;

Q_SIGNALS:
    void dateFormatChanged(tembrel::MenuBarDateFormat value);
    void showWeekdayChanged(bool value);
    void menuBarStyleChanged(tembrel::MenuBarStyle value);
    void themeModeChanged(tembrel::AppThemeMode value);
    void isPinnedChanged(bool value);
    void showLunarInGridChanged(bool value);
    void autoShowAtLaunchChanged(bool value);
    void canSaveChanged(bool canSave);

private:
    struct Keys {
        static inline const QString dateFormat = QStringLiteral("menuBarDateFormat");
        static inline const QString showWeekday = QStringLiteral("menuBarShowWeekday");
        static inline const QString menuBarStyle = QStringLiteral("menuBarStyle");
        static inline const QString themeMode = QStringLiteral("themeMode");
        static inline const QString isPinned = QStringLiteral("isPinned");
        static inline const QString showLunarInGrid = QStringLiteral("showLunarInGrid");
        static inline const QString autoShowAtLaunch = QStringLiteral("autoShowAtLaunch");
        static const QStringList& migratable();
    };

    void checkStore();
    template <typename T> T readEnum(const QString& key, T fallback) const;
    bool readFlag(const QString& key, bool fallback) const;
    template <typename T, typename Changed>
    void assign(T& field, T value, const QString& key, const QVariant& stored, Changed changed);

    std::unique_ptr<QSettings> m_store;
    MenuBarDateFormat m_dateFormat;
    bool m_showWeekday;
    MenuBarStyle m_menuBarStyle;
    AppThemeMode m_themeMode;
    bool m_isPinned;
    bool m_showLunarInGrid;
    bool m_autoShowAtLaunch;
    QString m_saveProblem; // "无法写入 …" and the like; empty while changes are saved
};

} // namespace tembrel
