#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>

// What the fuzz targets share: a failed promise aborts (libFuzzer keeps the input), the input as
// bytes, and a private scratch folder for the files a target reads back.
namespace tembrel::fuzz {

inline void require(bool condition) {
    if (!condition)
        std::abort();
}

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The application object Qt wants for files and settings, made once per fuzzing process; the
// kind the code under test runs in, since what Qt can read depends on it.
template <class Application = QCoreApplication> inline void startApplication() {
    static int argc = 1;
    static char name[] = "tembrel-fuzz";
    static char* argv[] = {name, nullptr};
    static Application application(argc, argv);
}

// A fresh folder for one fuzzing process (removed when it exits), in memory where the system has such a
// folder: the code under test flushes its files to disk, which would otherwise take most of the time.
inline QString scratchFolder(const char* name) {
    const QDir base(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                              : QDir::tempPath());
    const QString folder = base.filePath(QStringLiteral("tembrel-fuzz-%1-%2")
                                             .arg(QLatin1String(name))
                                             .arg(QCoreApplication::applicationPid()));
    QDir(folder).removeRecursively();
    require(QDir().mkpath(folder));
    static QString made;
    made = folder;
    std::atexit([] { QDir(made).removeRecursively(); });
    return folder;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
}

} // namespace tembrel::fuzz
