#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AzkarLibrary;

// QML entry of the PDF export: PdfExport.share(type, onDone) builds the PDF
// of the library's section of that type on a worker thread, so that the
// window keeps drawing, then hands it to the platform's share sheet on this
// (the user-interface) thread and calls onDone(error): "" once the share
// sheet has taken the file, else the text of the failure. onDone is always
// called, once, and never before share() has returned.
class PdfExport final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit PdfExport(QObject *parent = nullptr);

    // Tests hand in their library; otherwise AppScope's is used.
    void setLibrary(AzkarLibrary *library) { _library = library; }

    // True while a document is being built.
    [[nodiscard]] bool busy() const { return _running > 0; }

    Q_INVOKABLE void share(const QString &sectionType, const QJSValue &onDone);
    void share(const QString &sectionType, std::function<void(const QString &error)> onDone);

signals:
    void busyChanged();

private:
    [[nodiscard]] AzkarLibrary *library() const;

    AzkarLibrary *_library = nullptr;
    int _running = 0;
};
