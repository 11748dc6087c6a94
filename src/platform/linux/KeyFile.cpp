/*
 * Parses key files afresh on each query: groupEntries scans the whole text line by line, and value
 * picks the first match from its list, so nothing is cached between calls.
 */
#include "platform/linux/KeyFile.h"

#include <QFile>

namespace tembrel::KeyFile {

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QList<Entry> groupEntries(const QString& text, const QString& group) {
    QList<Entry> entries;
    const QString header = QLatin1Char('[') + group + QLatin1Char(']');
    bool inGroup = false;
    for (const QString& line : text.split(u'\n')) {
        const QStringView trimmed = QStringView(line).trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[')) {
            inGroup = trimmed == header;
            continue;
        }
        const qsizetype equals = trimmed.indexOf(u'=');
        // A line such as "=x" has its sign at 0, so no key, and is dropped. "a=b=c" splits at the
        // first sign, into "a" and "b=c".
        if (inGroup && equals > 0)
            entries.append(
                {trimmed.left(equals).trimmed().toString(), trimmed.mid(equals + 1).trimmed().toString()});
    }
    return entries;
}

std::optional<QString> value(const QString& text, const QString& group, const QString& key) {
    for (const Entry& entry : groupEntries(text, group)) {
        if (entry.key == key)
            return entry.value;
    }
    return std::nullopt;
}

} // namespace tembrel::KeyFile
