#include "screens/shared/pdf_export.h"

#include "platform/platform.h"
#include "services/app_scope.h"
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
    watcher->setFuture(QtConcurrent::run([s = *section]() -> Built {
        try {
            return { PdfExporter::build(s), {} };
        } catch (const std::exception &e) {
            const QString error = QString::fromUtf8(e.what());
            return { {}, error.isEmpty() ? QStringLiteral("the PDF could not be built") : error };
        }
    }));
}
