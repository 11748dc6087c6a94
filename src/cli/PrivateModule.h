#pragma once

#include <QString>
#include <QtGlobal>

namespace tembrel::PrivateModule {

// The program's private modules: the parts that need libraries a terminal command should not
// load (the tray application and its GUI, the network), each a shared object NAME.so in one
// folder beside the executable's, the same in the build tree as installed (/usr/bin/tembrel,
// /usr/lib/tembrel/NAME.so).
QString folder();
// Tests that are no executable in bin/ name the build's module folder.
void setFolderForTesting(const QString& folder);

// Loads NAME.so (at most once; it stays loaded) and returns its entry point, or nullptr after a
// log line saying why.
QFunctionPointer entry(const char* name, const char* symbol);

template <typename Function> Function entry(const char* name, const char* symbol) {
    return reinterpret_cast<Function>(entry(name, symbol));
}

} // namespace tembrel::PrivateModule
