#pragma once

#include "storage/preference_store.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the user is told of the store: a save that fails (lasting, with a
// retry, until a write lands again), a stored file that could not be read
// (once, naming the copy kept aside and offering its folder), and whether
// quitting must ask first. The texts live here so they are tested without a
// window; StorageNotice.qml shows them.
class StorageNoticeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The store to watch (AppScope.store in the app).
    Q_PROPERTY(PreferenceStore *store READ store WRITE setStore NOTIFY changed)
    Q_PROPERTY(bool saveFailing READ saveFailing NOTIFY changed)
    Q_PROPERTY(QString saveMessage READ saveMessage NOTIFY changed)
    Q_PROPERTY(bool readNoticeShown READ readNoticeShown NOTIFY changed)
    Q_PROPERTY(QString readMessage READ readMessage NOTIFY changed)

public:
    explicit StorageNoticeState(QObject *parent = nullptr);

    [[nodiscard]] PreferenceStore *store() const { return _store; }
    void setStore(PreferenceStore *store);

    [[nodiscard]] bool saveFailing() const { return _saveFailing; }
    [[nodiscard]] QString saveMessage() const;
    [[nodiscard]] bool readNoticeShown() const { return _readNoticeShown; }
    [[nodiscard]] QString readMessage() const;

    // Tries the failed write again now.
    Q_INVOKABLE void retry();
    // The unreadable-file notice goes away (it is told once).
    Q_INVOKABLE void dismissReadNotice();
    // Opens the data folder in the file manager; folderOpenFailed if not.
    Q_INVOKABLE void openFolder();
    // True when quitting now would lose changes: the store cannot write
    // and holds some it could not save.
    Q_INVOKABLE [[nodiscard]] bool quitNeedsConfirmation() const;

    static QString saveFailedText(const QString &folder, const QString &reason);
    static QString keptCopyText(const QString &copyName, const QString &folder);
    static QString notMovedText(const QString &folder);
    // Why the folder takes no writes, in words, found by looking at it.
    static QString reasonFor(const QString &folder, const QString &file);

signals:
    void changed();
    void folderOpenFailed();

private:
    void _update();

    QPointer<PreferenceStore> _store;
    bool _saveFailing = false;
    bool _readNoticeShown = false;
    QString _reason;
};
