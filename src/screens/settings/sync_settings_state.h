#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class SyncService;

// The settings group "المزامنة بين أجهزتك": what its rows say and what a
// tap on them does, over the sync service.
class SyncSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(QString folderText READ folderText NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY deviceNameChanged)
    Q_PROPERTY(QVariantList deviceRows READ deviceRows NOTIFY changed)
    Q_PROPERTY(QString skippedText READ skippedText NOTIFY changed)
    Q_PROPERTY(QString mergeQuestion READ mergeQuestion NOTIFY changed)

public:
    static inline const QString kTitle = QStringLiteral("المزامنة بين أجهزتك");
    static inline const QString kStopText = QStringLiteral("إيقاف المزامنة");

    // Finds the service through AppScope.
    explicit SyncSettingsState(QObject *parent = nullptr);
    explicit SyncSettingsState(SyncService *sync, QObject *parent = nullptr);

    [[nodiscard]] bool available() const { return _sync != nullptr; }
    [[nodiscard]] bool enabled() const;
    [[nodiscard]] QString folderText() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString deviceName() const;
    // Each: name, detail ("آخر تغيير: 2026-12-16 10:05"), isThis.
    [[nodiscard]] QVariantList deviceRows() const;
    [[nodiscard]] QString skippedText() const;
    // "في هذا المجلد بيانات 2 من الأجهزة الأخرى: 3 أقسام و120 يومًا. ..."
    [[nodiscard]] QString mergeQuestion() const;

    Q_INVOKABLE void chooseFolder(const QUrl &folder);
    Q_INVOKABLE void confirmMerge();
    Q_INVOKABLE void cancelMerge();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void renameDevice(const QString &name);

signals:
    void changed();
    void deviceNameChanged();
    void mergeConfirmationRequested();

private:
    SyncService *_sync;
};
