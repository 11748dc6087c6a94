// The desktop's own files, read with one key-file reader: a desktop entry (what the panel's card
// starts), a mimeapps.list, KDE's kdeglobals and GTK's settings.ini. None may crash or hang the
// reader, and a loaded entry always has a program to start.
#include "FuzzSupport.h"
#include "platform/linux/AccessibilityHints.h"
#include "platform/linux/DesktopEntry.h"
#include "platform/linux/KeyFile.h"
#include "platform/linux/XdgMimeDefaults.h"

using namespace tembrel;
using fuzz::require;

namespace {

QString g_folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    g_folder = fuzz::scratchFolder("desktop");
    // mimeapps.list is looked up in the configuration folders: only ours.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(g_folder));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(g_folder + QStringLiteral("/none")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(g_folder + QStringLiteral("/none")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(g_folder + QStringLiteral("/none")));
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString text = QString::fromUtf8(bytes);
    for (const KeyFile::Entry& entry : KeyFile::groupEntries(text, QStringLiteral("Desktop Entry")))
        require(!entry.key.isEmpty() && !entry.key.contains(u'\n') && !entry.value.contains(u'\n'));
    hintsFromKdeGlobals(text).resolved();
    hintsFromGtkSettings(text).resolved();

    const QString entryPath = g_folder + QStringLiteral("/app.desktop");
    fuzz::writeFile(entryPath, bytes);
    if (const auto entry = DesktopEntry::load(entryPath))
        require(!entry->command().isEmpty());

    fuzz::writeFile(g_folder + QStringLiteral("/mimeapps.list"), bytes);
    for (const QString& id : XdgMimeDefaults::defaultApplications(QStringLiteral("text/calendar")))
        require(!id.isEmpty());
    return 0;
}
