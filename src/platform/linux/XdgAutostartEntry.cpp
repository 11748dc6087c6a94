/*
 * Keeps start-at-login as a single desktop file on disk, with no copy of the state in memory.
 * Enabling writes a complete new entry over whatever was there, disabling deletes the file, and
 * the reading side parses the file afresh through KeyFile at each question. Edits made by other
 * programs therefore count at once, but are lost the next time the entry is enabled.
 */
#include "platform/linux/XdgAutostartEntry.h"

#include "model/SystemLog.h"
#include "platform/linux/KeyFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace tembrel {

namespace {

const char appId[] = "com.tembrel.Tembrel";

QString desktopEntryValue(const QString& text, const QString& key) {
    return KeyFile::value(text, QStringLiteral("Desktop Entry"), key).value_or(QString());
}

// Exec quoting of the desktop entry format: inside double quotes ", `, $ and \ get a backslash;
// then the string-value escaping doubles every backslash again.
QString quotedExecArgument(const QString& program) {
    QString escaped;
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    // A literal percent sign must be doubled in Exec.
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // Must run after the loop, so that the backslashes added there are doubled too: /opt/a$b
    // becomes /opt/a\$b in the loop and "/opt/a\\$b" here, while one backslash in the path ends up
    // as four.
    return QLatin1Char('"') + escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")) + QLatin1Char('"');
}

} // namespace

XdgAutostartEntry::XdgAutostartEntry(QString filePath, QString program)
    : m_filePath(std::move(filePath)), m_program(std::move(program)) {}

QString XdgAutostartEntry::defaultFilePath() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("autostart/") + QLatin1String(appId) +
                                 QStringLiteral(".desktop"));
}

bool XdgAutostartEntry::isEnabled() const {
    QFile file(m_filePath);
    // A missing or unreadable file counts as disabled.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    // An absent key reads as an empty string, which matches neither word, so an entry without
    // these keys is enabled. The comparison is exact and case-sensitive.
    return desktopEntryValue(text, QStringLiteral("Hidden")) != QLatin1String("true") &&
           desktopEntryValue(text, QStringLiteral("X-GNOME-Autostart-enabled")) != QLatin1String("false");
}

// Both placeholders are filled by one arg() call, so a "%2" inside the program path is not taken
// for the icon's placeholder.
QString XdgAutostartEntry::entryText() const {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=tembrel\n"
                          "Name[zh_CN]=腾历\n"
                          "Comment=Tray calendar with Chinese lunar dates, solar terms and holidays\n"
                          "Comment[zh_CN]=托盘日历：农历、节气与法定节假日\n"
                          "Exec=%1\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n"
                          "X-GNOME-Autostart-Delay=3\n"
                          "X-KDE-autostart-after=panel\n"
                          "X-LXQt-Need-Tray=true\n")
        .arg(quotedExecArgument(m_program), QLatin1String(appId));
}

bool XdgAutostartEntry::setEnabled(bool enabled) {
    if (!enabled) {
        // A file that is already gone is a success, so disabling twice is harmless.
        if (!QFile::exists(m_filePath) || QFile::remove(m_filePath))
            return true;
        systemLog(QStringLiteral("[LoginItem] 无法删除 %1").arg(m_filePath));
        return false;
    }
    QDir().mkpath(QFileInfo(m_filePath).path());
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves the previous entry intact.
    QSaveFile file(m_filePath);
    if (file.open(QIODevice::WriteOnly) && file.write(entryText().toUtf8()) >= 0 && file.commit())
        return true;
    systemLog(QStringLiteral("[LoginItem] 无法写入 %1").arg(m_filePath));
    return false;
}

} // namespace tembrel
