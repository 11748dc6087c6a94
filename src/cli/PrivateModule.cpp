#include "cli/PrivateModule.h"

#include "model/SystemLog.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace tembrel::PrivateModule {

namespace {

QString& folderForTesting() {
    static QString folder;
    return folder;
}

} // namespace

QString folder() {
    if (!folderForTesting().isEmpty())
        return folderForTesting();
    // The executable's own folder, not the caller's idea of it: argv[0] and PATH can say anything.
    const QString executableFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir::cleanPath(executableFolder + u'/' + QStringLiteral(TEMBREL_MODULE_DIR_FROM_BIN));
}

void setFolderForTesting(const QString& folder) {
    folderForTesting() = folder;
}

QFunctionPointer entry(const char* name, const char* symbol) {
    QLibrary library(folder() + u'/' + QLatin1String(name) + QStringLiteral(".so"));
    // Never unloaded: what it made (objects, threads, handlers) may outlive any caller.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    if (const QFunctionPointer function = library.resolve(symbol))
        return function;
    systemLog(
        QStringLiteral("[tembrel] 无法加载程序模块 %1：%2").arg(library.fileName(), library.errorString()));
    return nullptr;
}

} // namespace tembrel::PrivateModule
