#pragma once

#include <QString>

namespace tembrel::test {

// The reference data folder (TEMBREL_SHARED_DATA, set by the test runner).
QString sharedDataPath(const QString& relative);

// A fresh, empty folder under the test's own home, removed and recreated on each call.
QString freshTestFolder(const QString& name);

} // namespace tembrel::test
