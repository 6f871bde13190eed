#pragma once

#include "storage/sync_file.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// The sync folder on disk: <folder>/tazora/ holds one file per device.
namespace syncfolder {

inline constexpr const char *kSubfolder = "tazora";

// What the listing says of a file. A file whose size and times are as they
// were still holds what it held: it need not be read again. The time of
// change is kept beside the modification time because sync services set
// the latter to the other device's and may keep only whole seconds, while
// the former is the local system's own, taken when a file is replaced.
struct FileStamp
{
    qint64 size = -1;
    qint64 modified = 0; // ms since the epoch
    qint64 changed = 0;
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

struct FileRead
{
    QString fileName;
    QString device; // the id its name gives
    bool conflictCopy = false;
    FileStamp stamp;
    // Not read: its stamp is the one it had when last seen (no result).
    bool unchanged = false;
    syncfile::ReadResult result;
};

struct Scan
{
    // False when the chosen folder is not there (an unmounted disk).
    bool folderExists = false;
    QList<FileRead> files;
};

[[nodiscard]] QString deviceFilePath(const QString &folder, const QString &device);
// Reads every device file and conflict copy in the folder (only those of
// `device` when one is given), but for those whose stamp is the one `seen`
// gives for their name. A file over the size cap is not read into memory;
// other files are left alone.
[[nodiscard]] Scan scan(
    const QString &folder, const QString &device = {}, const QMap<QString, FileStamp> &seen = {});

} // namespace syncfolder

// Writes device files on its own thread, each atomically (a temporary file
// renamed over the old one), so that a reader never sees half a file and
// whoever hands a state over never waits for the disk. Bursts coalesce: of
// several states handed over for one path, the newest is written. Paths
// are written in the order they were first handed over (the local copy
// before the folder's, so the folder is never ahead of what is kept here).
class SyncFileWriter
{
public:
    SyncFileWriter();
    ~SyncFileWriter();
    SyncFileWriter(const SyncFileWriter &) = delete;
    SyncFileWriter &operator=(const SyncFileWriter &) = delete;

    // The folder the file is in must exist: a missing folder is a missing
    // disk, and is not made again here.
    void write(const QString &path, const syncfile::Contents &contents);
    // The same contents to several paths: printed once for all of them.
    void write(const QStringList &paths, const syncfile::Contents &contents);
    // Waits until everything handed over was tried; true when all landed.
    bool flush();
    // Each path whose latest write failed, with the system's words for why;
    // a path leaves it when a write of it lands.
    [[nodiscard]] QMap<QString, QString> failures() const;
    // The stamp each path had just after its latest write landed: a listing
    // that shows it so shows our own file, with nothing new to read.
    [[nodiscard]] QMap<QString, syncfolder::FileStamp> landed() const;
    // Called on the writer's thread after each write tried (landed or not);
    // flush() returns only after the call is over.
    void setOnWritten(std::function<void()> onWritten);

private:
    void _loop();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::vector<std::pair<QString, std::shared_ptr<const syncfile::Contents>>> _pending;
    bool _busy = false;
    bool _stopping = false;
    bool _allLanded = true;
    QMap<QString, QString> _failures;
    QMap<QString, syncfolder::FileStamp> _landed;
    std::function<void()> _onWritten;
    std::thread _thread;
};
