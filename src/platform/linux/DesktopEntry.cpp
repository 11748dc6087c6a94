/*
 * Finds an application's desktop file by id, reads it and starts its program. locate turns an id
 * into a path, load turns the path into an entry or nothing, and launchDetached runs the command
 * that load prepared. Exec is decoded in stages whose order matters: string escapes first, then
 * quoting and splitting into words, and field codes last.
 */
#include "platform/linux/DesktopEntry.h"

#include "platform/linux/KeyFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tembrel {

namespace {

// The general escapes of string values; any other backslash is left for Exec's quoting.
QString unescapeValue(QStringView raw) {
    QString value;
    value.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // A lone backslash at the end is kept as it is.
        if (raw[i] != u'\\' || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        const QChar next = raw[i + 1];
        if (next == u's')
            value += u' ';
        else if (next == u'n')
            value += u'\n';
        else if (next == u't')
            value += u'\t';
        else if (next == u'r')
            value += u'\r';
        else if (next == u'\\')
            value += u'\\';
        else {
            // Only the backslash is copied here; the next round handles the character after it.
            // Thus \$ stays whole for splitExec, and \\$ becomes \$, which splitExec reads as a
            // plain $ inside quotes.
            value += raw[i];
            continue;
        }
        ++i;
    }
    return value;
}

// The keys of the [Desktop Entry] group, without their localised variants.
QHash<QString, QString> readEntryGroup(const QString& path) {
    QHash<QString, QString> keys;
    for (const KeyFile::Entry& entry :
         KeyFile::groupEntries(KeyFile::readText(path), QStringLiteral("Desktop Entry"))) {
        // Keys such as Name[de] are skipped, and the first of several equal keys wins.
        if (!entry.key.contains(u'[') && !keys.contains(entry.key))
            keys.insert(entry.key, unescapeValue(entry.value));
    }
    return keys;
}

// Exec's words: blanks separate them; inside double quotes a backslash keeps ", `, $ and \.
QStringList splitExec(const QString& exec) {
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\' && i + 1 < exec.size() && QStringView(u"\"`$\\").contains(exec[i + 1])) {
                // The backslash goes and the character after it is taken literally, so an escaped
                // quote does not end the quoted part.
                word += exec[++i];
            } else {
                word += c;
            }
        } else if (c == u'"') {
            // Opening a quote already starts a word, so "" yields an empty argument. Quoted and
            // bare pieces that touch join up: a"b c"d is the one word ab cd.
            quoted = inWord = true;
        } else if (c == u' ' || c == u'\t') {
            if (inWord)
                words.append(std::exchange(word, QString()));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

bool programExists(const QString& program) {
    // A name with a slash is checked as a path; a bare name is searched for in PATH.
    if (program.contains(u'/'))
        return QFileInfo(program).isExecutable();
    return !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace

// Accepts a bare file name ending in .desktop, such as org.gnome.Calendar.desktop; slashes and a
// leading dot or dash are refused.
bool DesktopEntry::isValidId(const QString& id) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*\\.desktop$"));
    return plain.match(id).hasMatch();
}

QString DesktopEntry::locate(const QString& id) {
    if (!isValidId(id))
        return {};
    QStringList names{id};
    QString nested = id;
    // A dash in an id may stand for a subdirectory. Dashes are replaced from the left, one more
    // each time: a-b-c.desktop also tries a/b-c.desktop and a/b/c.desktop.
    for (qsizetype dash = nested.indexOf(u'-'); dash > 0; dash = nested.indexOf(u'-', dash + 1)) {
        nested[dash] = u'/';
        names.append(nested);
    }
    // Directories form the outer loop, so any spelling in an earlier data directory beats the
    // exact id in a later one.
    for (const QString& dataDir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        for (const QString& name : names) {
            const QString path = QDir(dataDir).filePath(QStringLiteral("applications/") + name);
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return {};
}

std::optional<DesktopEntry> DesktopEntry::load(const QString& path) {
    const QHash<QString, QString> keys = readEntryGroup(path);
    if (keys.value(QStringLiteral("Type")) != u"Application" ||
        keys.value(QStringLiteral("Hidden")) == u"true")
        return std::nullopt;
    const QString tryExec = keys.value(QStringLiteral("TryExec"));
    if (!tryExec.isEmpty() && !programExists(tryExec))
        return std::nullopt;
    DesktopEntry entry;
    entry.m_filePath = path;
    entry.m_command = commandLine(keys.value(QStringLiteral("Exec")), keys.value(QStringLiteral("Name")),
                                  keys.value(QStringLiteral("Icon")), path);
    entry.m_workingDirectory = keys.value(QStringLiteral("Path"));
    // An entry without a usable Exec is refused, which lets launchDetached take the first word
    // unchecked.
    if (entry.m_command.isEmpty())
        return std::nullopt;
    return entry;
}

// Field codes are expanded after splitting, so a name with blanks stays one argument: with the
// name My Calendar, app --title=%c %U gives app and "--title=My Calendar".
QStringList DesktopEntry::commandLine(const QString& exec, const QString& name, const QString& icon,
                                      const QString& path) {
    QStringList command;
    for (const QString& word : splitExec(exec)) {
        // Only a word that is exactly %i becomes two arguments; within a longer word the code is
        // dropped.
        if (word == u"%i") {
            if (!icon.isEmpty())
                command << QStringLiteral("--icon") << icon;
            continue;
        }
        QString expanded;
        bool hadCode = false;
        for (qsizetype i = 0; i < word.size(); ++i) {
            // A single % at the end of a word is kept literally.
            if (word[i] != u'%' || i + 1 == word.size()) {
                expanded += word[i];
                continue;
            }
            const QChar code = word[++i];
            if (code == u'%')
                expanded += u'%';
            else if (code == u'c')
                expanded += name;
            else if (code == u'k')
                expanded += path;
            else
                hadCode = true; // files, URLs and the deprecated codes: there are none to pass
        }
        // A word that was only a dropped field code goes away.
        if (!(hadCode && expanded.isEmpty()))
            command.append(expanded);
    }
    return command;
}

bool DesktopEntry::launchDetached() const {
    QProcess process;
    process.setProgram(m_command.first());
    process.setArguments(m_command.mid(1));
    // Without a Path key the program starts in the home directory instead of inheriting ours.
    process.setWorkingDirectory(m_workingDirectory.isEmpty() ? QDir::homePath() : m_workingDirectory);
    // The null device keeps the program, which may outlive us, off our own input and output
    // streams.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace tembrel
