#include "screens/shared/pdf_export.h"

#include "platform/platform.h"
#include "services/app_scope.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/pdf_exporter.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <utility>

namespace {

struct Built
{
    QByteArray pdf;
    QString error;
};

} // namespace

PdfExport::PdfExport(QObject *parent)
    : QObject(parent)
{ }

AzkarLibrary *PdfExport::library() const
{
    if (_library)
        return _library;
    return AppScope::instance() ? AppScope::instance()->library() : nullptr;
}

void PdfExport::share(const QString &sectionType, const QJSValue &onDone)
{
    share(sectionType, [onDone](const QString &error) {
        if (!onDone.isCallable())
            return;
        const QJSValue result = QJSValue(onDone).call({ QJSValue(error) });
        if (result.isError())
            qWarning("PdfExport: onDone threw: %s", qPrintable(result.toString()));
    });
}

void PdfExport::share(const QString &sectionType, std::function<void(const QString &)> onDone)
{
    auto done = [onDone = std::move(onDone)](const QString &error) {
        if (onDone)
            onDone(error);
    };
    AzkarLibrary *lib = library();
    const std::optional<AzkarSection> section
        = lib ? lib->sectionByType(sectionType) : std::nullopt;
    if (!section) {
        const QString error = QStringLiteral("no section of type \"%1\"").arg(sectionType);
        QTimer::singleShot(0, this, [done, error] { done(error); });
        return;
    }

    // The document is printed at the reading size in force now.
    const AppSettings *settings = AppScope::instance() ? AppScope::instance()->settings() : nullptr;
    const double scale = settings ? PdfExporter::textScaleFor(settings->fontSize()) : 1.0;

    ++_running;
    emit busyChanged();
    auto *watcher = new QFutureWatcher<Built>(this);
    const QString title = section->title();
    connect(watcher, &QFutureWatcher<Built>::finished, this, [this, watcher, title, done] {
        const Built built = watcher->result();
        watcher->deleteLater();
        --_running;
        emit busyChanged();
        if (!built.error.isEmpty()) {
            done(built.error);
            return;
        }
        PdfExporter::handOver(built.pdf, title, Platform::instance()->shareSheet(), done);
    });
    // The section is a copy: the library may change while the build runs.
    watcher->setFuture(QtConcurrent::run([s = *section, scale]() -> Built {
        try {
            return { PdfExporter::build(s, scale), {} };
        } catch (const std::exception &e) {
            const QString error = QString::fromUtf8(e.what());
            return { {}, error.isEmpty() ? QStringLiteral("the PDF could not be built") : error };
        }
    }));
}
