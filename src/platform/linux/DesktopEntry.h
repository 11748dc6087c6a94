#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tembrel {

// An application's desktop entry (freedesktop.org Desktop Entry format), as far as starting
// the application without files goes.
class DesktopEntry {
public:
    // Whether a text is a plain desktop file ID ("org.gnome.Calendar.desktop"), which is safe to
    // look up as a file name.
    static bool isValidId(const QString& id);
    // The entry's file for an ID in the applications folders of $XDG_DATA_HOME and
    // $XDG_DATA_DIRS, earlier folders first; an ID "vendor-app.desktop" may also sit at
    // "vendor/app.desktop". Empty when none exists.
    static QString locate(const QString& id);
    // None unless the file is an application entry that can be started: not hidden, with a
    // command, and with its TryExec program present when it names one.
    static std::optional<DesktopEntry> load(const QString& path);

    // The command line of Exec split into the program and its arguments, for no files: file
    // and URL field codes are dropped, %i, %c and %k filled in.
    static QStringList commandLine(const QString& exec, const QString& name, const QString& icon,
                                   const QString& path);

    QString filePath() const { return m_filePath; }
    QStringList command() const { return m_command; }
    // Starts the program detached, in the entry's working directory if it names one; no shell.
    bool launchDetached() const;

private:
    QString m_filePath;
    QStringList m_command;
    QString m_workingDirectory;
};

} // namespace tembrel
