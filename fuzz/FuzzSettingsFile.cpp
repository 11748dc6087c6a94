// A settings file as a user, an older build or anyone else left it: loading must not crash and
// must give settings the window can show; what the user then assigns must read back after a
// restart, whatever else the file holds; the legacy migration copies from it without harm.
#include "FuzzSupport.h"
#include "model/Date.h"
#include "preferences/AppSettings.h"
#include "preferences/LegacyDefaultsMigration.h"

#include <QGuiApplication>

using namespace tembrel;
using fuzz::require;

namespace {

QString g_folder;

} // namespace

// A stored value can make Qt reserve room for billions of elements it will never read: up to
// 100 GB of address space it never touches, and when the system refuses, Qt copes. ASan would
// instead poison an eighth of any such block at once, and its limit counts that as our memory;
// refusing what no machine could give, as the system does, keeps what is measured the program's.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:max_allocation_size_mb=512";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Only the application reads this file, and it has a GUI: a stored @Variant(...) may hold a
    // GUI type, which Qt can make only there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fuzz::startApplication<QGuiApplication>();
    g_folder = fuzz::scratchFolder("settings");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A path of its own each time: QSettings keeps what it read of a path for the process.
    static int serial = 0;
    const QString path = QStringLiteral("%1/%2.conf").arg(g_folder).arg(++serial);
    const QString restarted = path + QStringLiteral(".copy");
    const QString migrated = path + QStringLiteral(".new");
    fuzz::writeFile(path, fuzz::bytesOf(data, size));
    {
        AppSettings settings(std::make_unique<QSettings>(path, QSettings::IniFormat));
        require(!settings.menuBarText(Date::from(2026, 9, 8)).isEmpty());
        require(settings.canSave());
        settings.setShowWeekday(!settings.showWeekday());
        settings.setThemeMode(AppThemeMode::dark);
        const bool weekday = settings.showWeekday();
        // Read back from a copy, which no QSettings in this process has seen yet.
        require(QFile::copy(path, restarted));
        const AppSettings reread(std::make_unique<QSettings>(restarted, QSettings::IniFormat));
        require(reread.showWeekday() == weekday && reread.themeMode() == AppThemeMode(AppThemeMode::dark));

        const QSettings legacy(path, QSettings::IniFormat);
        QSettings current(migrated, QSettings::IniFormat);
        const QStringList keys = legacy.allKeys().mid(0, 16);
        require(LegacyDefaultsMigration::migrate(legacy, current, keys) <= keys.size());
        require(current.contains(LegacyDefaultsMigration::flagKey));
    }
    for (const QString& file : {path, restarted, migrated})
        QFile::remove(file);
    return 0;
}
