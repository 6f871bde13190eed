#pragma once

#include "models/azkar_section.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class PreferenceStore;

// Everything the user keeps, as one JSON file:
//   {"format":"tazora-backup","version":1,"appVersion":"1.0.0",
//    "createdAt":"2026-12-15T20:00:00Z","sections":[{section map}…],
//    "sectionsOrder":[type…],"favorites":[id…],"settings":{key:value…},
//    "history":["2026-12-15 0=39 1=12/39"…],"historySections":["type=title"…]}
// (the history in its stored form, see HistoryStore).
// Sections are the user's own only (the built-in ones ship with the app);
// settings are the store's plain values other than content, progress,
// history and the window's place on this screen.
struct Backup
{
    int version = 0;
    QString appVersion;
    QString createdAt;
    QList<AzkarSection> sections;
    QStringList sectionsOrder;
    QStringList favorites;
    QVariantMap settings;
    QStringList history;
    QStringList historySections;
};

class BackupFile final
{
public:
    BackupFile() = delete;

    static constexpr const char *kFormat = "tazora-backup";
    static constexpr int kVersion = 1;
    // Years of daily use with many sections stay far below this; a bigger
    // file is not ours, and is not read into memory.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    enum class Status {
        Ok,
        // Not JSON, or JSON of something else.
        NotBackup,
        // Ours, but newer, damaged, partial or too big.
        Refused,
    };

    struct Result
    {
        Status status = Status::NotBackup;
        // For the user, in Arabic; empty when Ok.
        QString message;
        // For the log: what exactly was wrong.
        QString detail;
        Backup backup;
    };

    [[nodiscard]] static Result parse(const QByteArray &bytes);
    [[nodiscard]] static Result readFile(const QString &path);
    [[nodiscard]] static QByteArray serialize(const Backup &backup);

    // What the store holds now (read only). Unreadable stored sections are
    // left out, as the library leaves them out.
    [[nodiscard]] static Backup fromStore(const PreferenceStore &store);
    // Whether a store key is one of the settings a backup carries.
    [[nodiscard]] static bool isSettingKey(const QString &key);

    // "tazora-backup-2026-12-15.json"
    [[nodiscard]] static QString defaultFileName(const QDate &day);
    // Replaces the file only once all of it is written; false and the
    // system's words in error otherwise.
    static bool writeFile(const QString &path, const QByteArray &bytes, QString *error);

    // The Arabic messages, for tests and callers that refuse before reading.
    static QString notBackupMessage();
    static QString damagedMessage();
    static QString newerMessage();
    static QString tooBigMessage();
    static QString unreadableMessage();
};
