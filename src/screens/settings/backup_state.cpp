#include "screens/settings/backup_state.h"

#include "services/app_scope.h"

#include <QDebug>

BackupState::BackupState(QObject *parent)
    : BackupState(AppScope::instance()->store(), AppScope::instance()->settings(),
        AppScope::instance()->library(), AppScope::instance()->history(), parent)
{ }

BackupState::BackupState(PreferenceStore *prefs, AppSettings *settings, AzkarLibrary *library,
    HistoryStore *history, QObject *parent)
    : QObject(parent)
    , _prefs(prefs)
    , _settings(settings)
    , _library(library)
    , _history(history)
{ }

QString BackupState::suggestedFileName() const
{
    return BackupFile::defaultFileName(QDate::currentDate());
}

QString BackupState::summary() const
{
    if (!_pending)
        return {};
    return QStringLiteral("الأقسام: %1، المفضلة: %2، أيام السجلّ: %3")
        .arg(_pending->backup.sections.size())
        .arg(_pending->backup.favorites.size())
        .arg(_pending->days.size());
}

bool BackupState::exportTo(const QUrl &file)
{
    QString error;
    const bool ok = _prefs && file.isLocalFile()
        && BackupFile::writeFile(file.toLocalFile(), BackupRestore::exportBytes(*_prefs), &error);
    if (!ok)
        qWarning().noquote() << "cannot write the backup" << file.toString() << ':' << error;
    emit snackBarRequested(ok ? kSavedText : kSaveFailedText);
    return ok;
}

bool BackupState::inspect(const QUrl &file)
{
    _pending.reset();
    const BackupRestore::Loaded loaded = file.isLocalFile()
        ? BackupRestore::loadFile(file.toLocalFile())
        : BackupRestore::Loaded { BackupFile::Status::NotBackup, BackupFile::unreadableMessage(),
              {}, {} };
    if (loaded.status != BackupFile::Status::Ok) {
        qWarning().noquote() << "not restored:" << file.toString() << ':' << loaded.detail;
        emit changed();
        emit snackBarRequested(loaded.message);
        return false;
    }
    _pending = loaded.contents;
    emit changed();
    emit restoreConfirmationRequested();
    return true;
}

void BackupState::merge()
{
    _apply(BackupRestore::Mode::Merge);
}

void BackupState::replace()
{
    _apply(BackupRestore::Mode::Replace);
}

void BackupState::cancel()
{
    if (!_pending)
        return;
    _pending.reset();
    emit changed();
}

void BackupState::_apply(BackupRestore::Mode mode)
{
    if (!_pending || !_prefs || !_settings || !_library || !_history)
        return;
    const BackupRestore::Contents contents = std::move(*_pending);
    _pending.reset();
    const BackupRestore::Applied applied
        = BackupRestore::apply(contents, mode, *_prefs, *_settings, *_library, *_history);
    emit changed();
    emit snackBarRequested(applied.message);
}
