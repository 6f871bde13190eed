#pragma once

#include "services/history_backup.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppSettings;
class AzkarLibrary;
class HistoryStore;
class PreferenceStore;

// The settings rows "نسخ احتياطي" and "استعادة": write a backup file, read
// one, say what it holds, and restore it by merging or replacing once the
// user chose. A file that is refused changes nothing and says why.
class BackupState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString suggestedFileName READ suggestedFileName CONSTANT)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(bool pending READ pending NOTIFY changed)

public:
    static inline const QString kSavedText = QStringLiteral("حُفظت النسخة الاحتياطية");
    static inline const QString kSaveFailedText = QStringLiteral("تعذّر حفظ النسخة الاحتياطية");

    // Finds the store and the services through AppScope.
    explicit BackupState(QObject *parent = nullptr);
    BackupState(PreferenceStore *prefs, AppSettings *settings, AzkarLibrary *library,
        HistoryStore *history, QObject *parent = nullptr);

    [[nodiscard]] QString suggestedFileName() const;
    // "الأقسام: 3، المفضلة: 5، أيام السجلّ: 120"
    [[nodiscard]] QString summary() const;
    [[nodiscard]] bool pending() const { return _pending.has_value(); }

    Q_INVOKABLE bool exportTo(const QUrl &file);
    // Reads the file; asks for the user's choice when it is a backup, else
    // tells why not. True when a restore waits for the choice.
    Q_INVOKABLE bool inspect(const QUrl &file);
    Q_INVOKABLE void merge();
    Q_INVOKABLE void replace();
    Q_INVOKABLE void cancel();

signals:
    void changed();
    void restoreConfirmationRequested();
    void snackBarRequested(const QString &text);

private:
    void _apply(BackupRestore::Mode mode);

    PreferenceStore *_prefs;
    AppSettings *_settings;
    AzkarLibrary *_library;
    HistoryStore *_history;
    std::optional<BackupRestore::Contents> _pending;
};
