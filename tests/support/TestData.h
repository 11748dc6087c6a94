#pragma once

#include <QByteArray>
#include <QString>

namespace tembrel::test {

// The reference data folder tests/data (TEMBREL_SHARED_DATA, set by the test runner).
QString sharedDataPath(const QString& relative);

// A fresh, empty folder under the test's own home, removed and recreated on each call.
QString freshTestFolder(const QString& name);

// Writes a file whole, making its folders first; false when it could not be written.
bool writeTestFile(const QString& path, const QByteArray& contents);

// Points XDG_CACHE_HOME (and so the application's cache) at a fresh folder of that name.
void useFreshCacheHome(const QString& name);
// Points XDG_CACHE_HOME below a plain file, where no folder can be made, not even by root.
void useUnwritableCacheHome();

} // namespace tembrel::test
