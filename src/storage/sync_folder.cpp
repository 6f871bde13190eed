/*
 * Lists and reads the device files under the sync folder's subfolder, and writes them from a queue
 * on a background thread. write() puts a path and a shared copy of the contents into `_pending`
 * under `_mutex` and wakes `_loop`, which takes jobs from the front, prints each shared contents
 * once, saves it through QSaveFile and records the outcome in `_landed` and `_failures`. flush()
 * waits on `_done` until the queue is empty and no job is in hand. The stamps in landed() have the
 * same shape scan() compares against `seen`, so a file just written need not be read back.
 */
#include "storage/sync_folder.h"

#include "core/capped_read.h"
#include "platform/freed_memory.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <utility>

namespace syncfolder {

QString deviceFilePath(const QString &folder, const QString &device)
{
    return QDir(folder).filePath(
        QLatin1String(kSubfolder) + u'/' + device + QLatin1String(".json"));
}

namespace {

FileStamp stampOf(const QFileInfo &info)
{
    return { info.size(), info.lastModified().toMSecsSinceEpoch(),
        info.metadataChangeTime().toMSecsSinceEpoch() };
}

} // namespace

Scan scan(const QString &folder, const QString &only, const QMap<QString, FileStamp> &seen)
{
    Scan out;
    const QDir root(folder);
    // An empty folder name is refused here because QDir treats an empty path as the current
    // directory, which exists.
    out.folderExists = !folder.isEmpty() && root.exists();
    if (!out.folderExists)
        return out;
    const QDir dir(root.filePath(QLatin1String(kSubfolder)));
    // Hidden files are listed too, and sorting by name keeps the order of `files` the same from
    // one scan to the next.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : entries) {
        const auto device = syncfile::deviceOfFileName(info.fileName());
        // Names that are no device file or conflict copy are skipped, and so are other devices'
        // files when `only` names one.
        if (!device || (!only.isEmpty() && *device != only))
            continue;
        FileRead read;
        read.fileName = info.fileName();
        read.device = *device;
        read.conflictCopy = syncfile::isConflictCopy(info.fileName());
        read.stamp = stampOf(info);
        // `seen` is keyed by bare file name. A matching stamp marks the file unchanged, and its
        // `result` stays default: no contents and no error.
        if (const auto known = seen.constFind(read.fileName);
            known != seen.cend() && *known == read.stamp) {
            read.unchanged = true;
        } else if (info.size() > syncfile::kMaxBytes) {
            read.result.error = syncfile::ReadError::TooLarge;
            read.result.detail = QStringLiteral("%1 bytes").arg(info.size());
        } else {
            QFile file(info.filePath());
            if (!file.open(QIODevice::ReadOnly)) {
                // Gone between the listing and now (a sync service replacing
                // it): the next look finds the new one.
                continue;
            }
            // Read at most one byte past the cap: a file that grew since the
            // listing is still refused without filling memory.
            read.result = syncfile::read(readCapped(file, syncfile::kMaxBytes));
        }
        // Unreadable and unchanged files are listed too; only a file that failed to open is left
        // out.
        out.files.append(read);
    }
    return out;
}

} // namespace syncfolder

// `_thread` is the last member, so every other member is built before `_loop` starts using them.
SyncFileWriter::SyncFileWriter()
    : _thread([this] { _loop(); })
{ }

// `_loop` returns only once `_pending` is empty, so joining here waits for every queued write to
// be tried.
SyncFileWriter::~SyncFileWriter()
{
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void SyncFileWriter::write(const QString &path, const syncfile::Contents &contents)
{
    write(QStringList { path }, contents);
}

void SyncFileWriter::write(const QStringList &paths, const syncfile::Contents &contents)
{
    // One shared object for all the paths: `_loop` compares these pointers to print the bytes
    // once.
    const auto shared = std::make_shared<const syncfile::Contents>(contents);
    {
        const std::lock_guard lock(_mutex);
        for (const QString &path : paths) {
            const auto it = std::find_if(_pending.begin(), _pending.end(),
                [&](const auto &job) { return job.first == path; });
            // A path already queued keeps its place in the queue and takes the newer contents, so
            // a burst costs one write.
            if (it != _pending.end())
                it->second = shared;
            else
                _pending.emplace_back(path, shared);
        }
    }
    _wake.notify_all();
}

bool SyncFileWriter::flush()
{
    std::unique_lock lock(_mutex);
    _done.wait(lock, [this] { return _pending.empty() && !_busy; });
    // Reports whether any write failed since the last flush, and starts the next round as all
    // landed.
    return std::exchange(_allLanded, true);
}

QMap<QString, QString> SyncFileWriter::failures() const
{
    const std::lock_guard lock(_mutex);
    return _failures;
}

QMap<QString, syncfolder::FileStamp> SyncFileWriter::landed() const
{
    const std::lock_guard lock(_mutex);
    return _landed;
}

void SyncFileWriter::setOnWritten(std::function<void()> onWritten)
{
    const std::lock_guard lock(_mutex);
    _onWritten = std::move(onWritten);
}

void SyncFileWriter::_loop()
{
    // The whole state as text, printed here and kept only while another
    // path waits for the same contents; what it took goes back to the
    // system once the queue is empty (below).
    std::shared_ptr<const syncfile::Contents> printed;
    QByteArray bytes;
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_pending.empty(); });
        if (_pending.empty() && _stopping)
            return;
        // The job is copied before it is erased, which keeps its contents alive while the lock is
        // released.
        const auto job = _pending.front();
        _pending.erase(_pending.begin());
        _busy = true;
        // The disk work runs unlocked, so write() callers never wait for it.
        lock.unlock();

        // Pointer identity, not equal contents: two separate hand-overs of the same state are
        // printed twice.
        if (job.second != printed) {
            bytes = syncfile::write(*job.second);
            printed = job.second;
        }
        QString error;
        std::optional<syncfolder::FileStamp> stamp;
        const QString &path = job.first;
        if (!QFileInfo(QFileInfo(path).path()).isDir()) {
            error = QStringLiteral("the folder is not there");
        } else {
            QSaveFile file(path);
            // Unbuffered, as the preference store writes: the failure of a
            // full disk shows at write, not lost at commit.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
                || file.write(bytes) != bytes.size() || !file.commit()) {
                error = file.errorString();
            } else if (const QFileInfo written(path); written.size() == bytes.size()) {
                // (A file of another size is already someone else's.)
                stamp = syncfolder::stampOf(written);
            }
        }
        if (!error.isEmpty())
            qWarning().noquote() << "could not write" << path << ':' << error;
        lock.lock();
        // Kept bytes are reused only by a pending job holding the same pointer; otherwise they are
        // dropped with the mutex released.
        const bool wantedAgain = std::any_of(_pending.cbegin(), _pending.cend(),
            [&](const auto &next) { return next.second == printed; });
        if (!wantedAgain) {
            lock.unlock();
            bytes = QByteArray();
            printed.reset();
            lock.lock();
        }
        if (_pending.empty()) {
            lock.unlock();
            releaseFreedMemory();
            lock.lock();
        }
        // A failure is not retried here: the next change or look at the
        // folder writes again.
        if (stamp)
            _landed.insert(path, *stamp);
        else
            _landed.remove(path);
        if (error.isEmpty()) {
            _failures.remove(path);
        } else {
            _failures.insert(path, error);
            _allLanded = false;
        }
        // The callback is copied under the lock, so setOnWritten() may replace it meanwhile. It is
        // then called unlocked, so it may call failures() or landed() without deadlocking on the
        // non-recursive mutex.
        if (const auto told = _onWritten) {
            lock.unlock();
            told();
            lock.lock();
        }
        // `_busy` is cleared only after the callback, which is why flush() cannot return while it
        // is still running.
        _busy = false;
        if (_pending.empty())
            _done.notify_all();
    }
}
