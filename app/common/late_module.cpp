/*
 * Builds a module's path under data/ and resolves one symbol from it through QLibrary.
 */
#include "common/late_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QString lateModulePath(const QString& programDir, const QString& baseName) {
    return QDir(programDir).filePath(QStringLiteral("data/") + lateModuleFileName(baseName));
}

QFunctionPointer loadLateModule(const QString& baseName, const char* symbol, QString* error) {
    QLibrary module(lateModulePath(QCoreApplication::applicationDirPath(), baseName));
    // The hint has to be set before resolve(), because that call loads the library on demand.
    module.setLoadHints(QLibrary::PreventUnloadHint);
    const QFunctionPointer entry = module.resolve(symbol);
    if (!entry && error) *error = module.errorString();
    return entry;
}
