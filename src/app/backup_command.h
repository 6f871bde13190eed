#pragma once

#include "services/history_backup.h"

#include <QByteArray>
#include <QString>

// The backup from the command line, without a window:
//   tazora --export-backup FILE
//   tazora --import-backup FILE --merge|--replace
// An import on a folder that a running app owns is handed to that app (it
// restores through its own services and says so in its window); an export
// reads the store and never writes it, so it may run beside the app.
namespace BackupCommand {

enum Status { Done = 0, Usage = 2, NotBackup = 3, Refused = 4, WriteFailed = 5 };

int exportTo(const QString &directory, const QString &file);
int importFrom(const QString &directory, const QString &file, BackupRestore::Mode mode);

// The request handed to a running app, and its reading there.
[[nodiscard]] QByteArray importRequest(const QString &file, BackupRestore::Mode mode);

} // namespace BackupCommand
