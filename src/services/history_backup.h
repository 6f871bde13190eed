#pragma once

#include "services/history_store.h"
#include "storage/backup_file.h"

#include <QByteArray>
#include <QMap>
#include <QString>

class AppSettings;
class AzkarLibrary;
class PreferenceStore;

// Restoring a backup through the services, so that a running app shows the
// result at once and its in-memory state never writes over it. The command
// line does the same on services of its own.
class BackupRestore final
{
public:
    BackupRestore() = delete;

    enum class Mode {
        // Adds what is missing; what is here stays.
        Merge,
        // The backup's data in place of this data, after a copy of this
        // data is kept in the data folder.
        Replace,
    };

    // A backup read and checked through and through: nothing of it can fail
    // later.
    struct Contents
    {
        Backup backup;
        QMap<QDate, DayRecord> days;
        QMap<QString, QString> titles;
    };
    struct Loaded
    {
        BackupFile::Status status = BackupFile::Status::NotBackup;
        QString message;
        QString detail;
        Contents contents;
    };
    [[nodiscard]] static Loaded load(const QByteArray &bytes);
    [[nodiscard]] static Loaded loadFile(const QString &path);

    struct Applied
    {
        bool ok = false;
        // For the user, in Arabic.
        QString message;
        // Where Replace kept the data it replaced.
        QString keptCopy;
    };
    static Applied apply(const Contents &contents, Mode mode, PreferenceStore &prefs,
        AppSettings &settings, AzkarLibrary &library, HistoryStore &history);

    // The backup of what the store holds now.
    [[nodiscard]] static QByteArray exportBytes(const PreferenceStore &prefs);
    // "tazora-before-restore-2026-12-15-200102.json" in the store's folder.
    [[nodiscard]] static QString keptCopyPath(const PreferenceStore &prefs);
};
