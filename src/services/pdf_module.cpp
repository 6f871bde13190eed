#include "services/pdf_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

// Where the module is installed, relative to the program's folder
// ("../lib/x86_64-linux-gnu/tazora"); set by the build for this file alone.
#ifndef TAZORA_PDF_MODULE_RELATIVE_DIR
#define TAZORA_PDF_MODULE_RELATIVE_DIR "../lib/tazora"
#endif

namespace {

constexpr char kModuleVariable[] = "TAZORA_PDF_MODULE";

QMutex g_lock;
// Loaded files and their entry; a module once loaded is never unloaded.
QHash<QString, PdfRenderFunction> g_loaded;

} // namespace

namespace PdfModule {

QString fileName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("tazora_pdf.dll");
#else
    return QStringLiteral("tazora_pdf.so");
#endif
}

QStringList candidates()
{
    const QString named = qEnvironmentVariable(kModuleVariable);
    if (!named.isEmpty())
        return { named };
    // Without an application object there is no program folder to go by
    // (applicationDirPath() would only warn).
    if (!QCoreApplication::instance())
        return {};
    const QDir here(QCoreApplication::applicationDirPath());
    return { here.filePath(fileName()),
        QDir::cleanPath(
            here.filePath(QStringLiteral(TAZORA_PDF_MODULE_RELATIVE_DIR "/") + fileName())) };
}

PdfRenderFunction load(const QString &file)
{
    const QMutexLocker lock(&g_lock);
    if (const auto it = g_loaded.constFind(file); it != g_loaded.constEnd())
        return it.value();
    QLibrary library(file);
    if (!library.load())
        throw PdfExportError(QStringLiteral("cannot load the PDF module %1: %2")
                                 .arg(QDir::toNativeSeparators(file), library.errorString()));
    const auto render = reinterpret_cast<PdfRenderFunction>(library.resolve(kPdfRenderEntry));
    if (!render) {
        library.unload();
        throw PdfExportError(
            QStringLiteral("%1 is not the PDF module of this build (it has no %2)")
                .arg(QDir::toNativeSeparators(file), QLatin1String(kPdfRenderEntry)));
    }
    // QLibrary's destructor leaves the library loaded.
    g_loaded.insert(file, render);
    return render;
}

PdfRenderFunction renderFunction()
{
    const QStringList files = candidates();
    for (const QString &file : files) {
        if (QFileInfo::exists(file))
            return load(file);
    }
    QStringList shown;
    for (const QString &file : files)
        shown << QDir::toNativeSeparators(file);
    throw PdfExportError(QStringLiteral("the PDF module %1 is not installed (looked for %2)")
                             .arg(fileName(),
                                 shown.isEmpty() ? QStringLiteral("nothing: no program folder")
                                                 : shown.join(QStringLiteral(", "))));
}

} // namespace PdfModule
