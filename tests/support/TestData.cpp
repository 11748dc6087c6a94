/*
 * Locates reference data and prepares folders, files and cache settings for tests, taking its
 * roots from environment variables. The cache helpers build on freshTestFolder() and change the
 * environment of the whole process, so they must run before the code under test reads
 * XDG_CACHE_HOME.
 */
#include "TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace tembrel::test {

QString sharedDataPath(const QString& relative) {
    const QString root = qEnvironmentVariable("TEMBREL_SHARED_DATA");
    if (root.isEmpty())
        qFatal("TEMBREL_SHARED_DATA is not set; run the tests through ctest");
    return QDir(root).filePath(relative);
}

QString freshTestFolder(const QString& name) {
    QString home = qEnvironmentVariable("TEMBREL_TEST_HOME");
    if (home.isEmpty())
        home = QDir::tempPath();
    QDir dir(QDir(home).filePath(QStringLiteral("folders/") + name));
    // Reusing a name wipes what an earlier call left there, so two folders needed at once need
    // different names.
    dir.removeRecursively();
    if (!QDir().mkpath(dir.path()))
        qFatal("cannot create %s", qPrintable(dir.path()));
    return dir.path();
}

bool writeTestFile(const QString& path, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

void useFreshCacheHome(const QString& name) {
    qputenv("XDG_CACHE_HOME", QFile::encodeName(freshTestFolder(name)));
}

void useUnwritableCacheHome() {
    // The cache path becomes .../unwritable-cache/file/cache; since "file" is not a directory,
    // creating anything below it fails whatever the permissions.
    QFile blocker(QDir(freshTestFolder(QStringLiteral("unwritable-cache"))).filePath(QStringLiteral("file")));
    if (!blocker.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(blocker.fileName()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(blocker.fileName() + QStringLiteral("/cache")));
}

} // namespace tembrel::test
