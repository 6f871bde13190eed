#include "app/backup_command.h"

#include "platform/instance_guard.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/history_store.h"
#include "storage/preference_store.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace BackupCommand {

int exportTo(const QString &directory, const QString &file)
{
    QTextStream err(stderr);
    PreferenceStore prefs(directory, PreferenceStore::Mode::ReadOnly);
    if (prefs.unreadable()) {
        // A backup of an empty store would look like a good one.
        err << "tazora: " << prefs.filePath() << " cannot be read; no backup written" << Qt::endl;
        return Refused;
    }
    QString error;
    if (!BackupFile::writeFile(file, BackupRestore::exportBytes(prefs), &error)) {
        err << "tazora: cannot write " << file << ": " << error << Qt::endl;
        return WriteFailed;
    }
    return Done;
}

QByteArray importRequest(const QString &file, BackupRestore::Mode mode)
{
    QJsonObject request;
    request.insert(QStringLiteral("importBackup"), QFileInfo(file).absoluteFilePath());
    request.insert(QStringLiteral("mode"),
        mode == BackupRestore::Mode::Replace ? QStringLiteral("replace") : QStringLiteral("merge"));
    return QJsonDocument(request).toJson(QJsonDocument::Compact);
}

int importFrom(const QString &directory, const QString &file, BackupRestore::Mode mode)
{
    QTextStream err(stderr);
    // The file is checked before anyone is disturbed with it.
    const BackupRestore::Loaded loaded = BackupRestore::loadFile(file);
    if (loaded.status != BackupFile::Status::Ok) {
        err << "tazora: " << file << ": " << loaded.message << " (" << loaded.detail << ')'
            << Qt::endl;
        return loaded.status == BackupFile::Status::NotBackup ? NotBackup : Refused;
    }

    const QString folder = directory.isEmpty() ? PreferenceStore::defaultDirectory() : directory;
    LocalInstanceGuard guard;
    switch (guard.claim(folder, importRequest(file, mode))) {
    case InstanceGuard::Claim::Owner:
        break;
    case InstanceGuard::Claim::Forwarded:
        QTextStream(stdout) << "tazora: handed to the Tazora running on " << folder << Qt::endl;
        return Done;
    case InstanceGuard::Claim::Refused:
        err << "tazora: " << folder << " is in use by another Tazora, which does not answer"
            << Qt::endl;
        return Refused;
    }

    PreferenceStore prefs(folder);
    if (!prefs.writable()) {
        err << "tazora: " << prefs.filePath() << " cannot be written" << Qt::endl;
        return WriteFailed;
    }
    AppSettings settings(&prefs);
    AzkarLibrary library(&prefs);
    HistoryStore history(&prefs, &library, nullptr);
    const BackupRestore::Applied applied
        = BackupRestore::apply(loaded.contents, mode, prefs, settings, library, history);
    if (!applied.ok) {
        err << "tazora: " << applied.message << Qt::endl;
        return WriteFailed;
    }
    if (!prefs.flush()) {
        err << "tazora: cannot write " << prefs.filePath() << ": " << prefs.saveError() << Qt::endl;
        return WriteFailed;
    }
    if (!applied.keptCopy.isEmpty())
        QTextStream(stdout) << "tazora: the data replaced is kept in " << applied.keptCopy
                            << Qt::endl;
    return Done;
}

} // namespace BackupCommand
