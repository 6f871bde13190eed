#include "services/sync_service.h"

#include "core/capped_read.h"
#include "platform/freed_memory.h"
#include "services/azkar_library.h"
#include "services/history_store.h"
#include "services/progress_store.h"
#include "storage/preference_store.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QSysInfo>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

const QString kIdKey = QString::fromLatin1(SyncService::kDeviceIdKey);
const QString kFolder = QString::fromLatin1(SyncService::kFolderKey);
const QString kNameKey = QString::fromLatin1(SyncService::kDeviceNameKey);

QString newDeviceId()
{
    QString id;
    for (int i = 0; i < 4; ++i)
        id += QStringLiteral("%1")
                  .arg(QRandomGenerator::system()->generate(), 4, 16, QLatin1Char('0'))
                  .right(4);
    return id;
}

// Keeps of `list` the names that `other` has too, in list's order.
QStringList common(const QStringList &list, const QStringList &other)
{
    const QSet<QString> names(other.cbegin(), other.cend());
    QStringList out;
    for (const QString &n : list) {
        if (names.contains(n))
            out.append(n);
    }
    return out;
}

// The day before `day` ("2026-12-16" -> "2026-12-15").
QString dayBefore(const QString &day)
{
    const QDate date = QDate::fromString(day, Qt::ISODate);
    return date.isValid() ? ProgressStore::dayKey(date.addDays(-1)) : QString();
}

} // namespace

SyncService::SyncService(PreferenceStore *prefs, ProgressStore *progress, AzkarLibrary *library,
    HistoryStore *history, QObject *parent)
    : SyncService(
        prefs, progress, library, history, [] { return QDateTime::currentMSecsSinceEpoch(); },
        parent)
{ }

SyncService::SyncService(PreferenceStore *prefs, ProgressStore *progress, AzkarLibrary *library,
    HistoryStore *history, WallClock wall, QObject *parent)
    : QObject(parent)
    , _prefs(prefs)
    , _progress(progress)
    , _library(library)
    , _history(history)
    , _wall(std::move(wall))
{
    _writeTimer.setSingleShot(true);
    _writeTimer.setInterval(kWriteDelay);
    connect(&_writeTimer, &QTimer::timeout, this, &SyncService::_writeNow);
    _lookTimer.setInterval(kLookInterval);
    connect(&_lookTimer, &QTimer::timeout, this, &SyncService::_look);
    // A sync service writes a file as several events; one look after them.
    _settleTimer.setSingleShot(true);
    _settleTimer.setInterval(300);
    connect(&_settleTimer, &QTimer::timeout, this, &SyncService::_look);
    connect(
        &_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { _settleTimer.start(); });
    connect(&_watcher, &QFileSystemWatcher::fileChanged, this, [this] { _settleTimer.start(); });
    _connectServices();
    // A write that fails (a read-only folder, a full disk) is said in the
    // settings; the writer tells us on its thread, we look on ours.
    _writer.setOnWritten([this] {
        QMetaObject::invokeMethod(this, &SyncService::_checkWrites, Qt::QueuedConnection);
    });

    const QString folder = _prefs->getString(kFolder).value_or(QString());
    // At start what this device knew and the folder are read in the
    // background: the window does not wait for them.
    if (!folder.isEmpty())
        _beginStart(folder);
}

SyncService::~SyncService()
{
    if (_startRead)
        _startRead->waitForFinished();
    if (_scanning)
        _scanning->waitForFinished();
    if (_on() && _writeTimer.isActive())
        _writeNow();
    _writer.setOnWritten({});
}

// ---- the device ------------------------------------------------------------

void SyncService::_ensureDeviceId()
{
    QString id = _prefs->getString(kIdKey).value_or(QString());
    if (!syncfile::isDeviceId(id)) {
        id = newDeviceId();
        _prefs->setString(kIdKey, id);
    }
    _clock.setDevice(id);
}

QString SyncService::deviceName() const
{
    const QString name = _prefs->getString(kNameKey).value_or(QString());
    return name.isEmpty() ? QSysInfo::machineHostName() : name;
}

void SyncService::setDeviceName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed == deviceName())
        return;
    _prefs->setString(kNameKey, trimmed);
    _finishStart();
    if (_on()) {
        _state.setDeviceName(deviceId(), deviceName(), _stamp());
        _changedLocally();
    }
    emit deviceNameChanged();
    emit changed();
}

QList<SyncDeviceSeen> SyncService::devices() const
{
    QList<std::pair<QString, SyncDevice>> seen;
    for (auto it = _state.devices().cbegin(); it != _state.devices().cend(); ++it)
        seen.append({ it.key(), it.value() });
    std::sort(seen.begin(), seen.end(),
        [](const auto &a, const auto &b) { return a.second.lastChange > b.second.lastChange; });
    QList<SyncDeviceSeen> out;
    out.reserve(seen.size());
    for (const auto &[id, device] : seen) {
        out.append({ id, device.name.isEmpty() ? id : device.name,
            QDateTime::fromMSecsSinceEpoch(device.lastChange), id == deviceId() });
    }
    return out;
}

// ---- what is known here ----------------------------------------------------

SyncService::StoredState SyncService::_readState(const QString &path)
{
    StoredState out;
    QFile file(path);
    if (!file.exists())
        return out;
    out.exists = true;
    if (file.open(QIODevice::ReadOnly))
        out.read = syncfile::read(readCapped(file, syncfile::kMaxBytes));
    else
        out.read.detail = file.errorString();
    return out;
}

bool SyncService::_loadState(const StoredState &stored)
{
    _state = {};
    if (!stored.exists)
        return false;
    if (stored.read.contents) {
        _state = stored.read.contents->state;
        _clock.observe(_state.latest());
        return true;
    }
    // Never written over: moved aside, and what the folder holds (our own
    // file among it) brings the state back at the next look.
    qWarning().noquote() << "sync state unreadable:" << stored.read.detail;
    const QString path = _statePath();
    const QString aside = path + QStringLiteral(".unreadable-")
        + QString::number(QDateTime::currentMSecsSinceEpoch());
    if (!QFile::rename(path, aside))
        _problem = Problem::StateUnreadable;
    return false;
}

void SyncService::_beginStart(const QString &folder)
{
    _ensureDeviceId();
    _startFolder = folder;
    // From the event loop, so that whoever made the service may hold the
    // looks first (holdLooks): the read then waits for the window's first
    // frame, which it would otherwise slow down.
    QMetaObject::invokeMethod(this, &SyncService::_readStart, Qt::QueuedConnection);
}

void SyncService::_readStart()
{
    if (_startFolder.isEmpty() || _startRead)
        return;
    if (_looksHeld) {
        _readWhenReleased = true;
        return;
    }
    _startRead = std::make_unique<QFutureWatcher<StoredState>>();
    connect(_startRead.get(), &QFutureWatcherBase::finished, this, &SyncService::_finishStart);
    _startRead->setFuture(QtConcurrent::run(&SyncService::_readState, _statePath()));
}

bool SyncService::_finishStart()
{
    if (_startFolder.isEmpty())
        return false;
    StoredState stored;
    if (_startRead) {
        QFutureWatcher<StoredState> *reading = _startRead.release();
        reading->disconnect(this);
        reading->waitForFinished();
        stored = reading->future().takeResult();
        // (This may run from the watcher's own signal.)
        reading->deleteLater();
    } else {
        // Needed before it was read.
        stored = _readState(_statePath());
    }
    _readWhenReleased = false;
    const bool counted
        = _setFolder(std::exchange(_startFolder, QString()), std::nullopt, std::move(stored));
    // The parser's tree of a large state is gone now.
    releaseFreedMemory();
    return counted;
}

bool SyncService::_recoverState(const syncfolder::Scan &scan)
{
    bool found = false;
    for (const syncfolder::FileRead &file : scan.files) {
        if (file.device == deviceId() && file.result.contents) {
            _state.merge(file.result.contents->state);
            found = true;
        }
    }
    _clock.observe(_state.latest());
    return found;
}

Hlc SyncService::_stamp()
{
    return _clock.now(_wall());
}

QString SyncService::_today() const
{
    return _progress ? _progress->day() : QString();
}

void SyncService::_connectServices()
{
    if (_progress) {
        connect(_progress, &ProgressStore::counted, this,
            [this](const QString &day, const QString &id) {
                // A count that ends the start was taken in with the rest of
                // today's counts there.
                if (_finishStart() || !_on())
                    return;
                _state.count(day, id, _stamp());
                _changedLocally();
            });
        connect(_progress, &ProgressStore::zikrReset, this,
            [this](const QString &day, const QString &id) {
                _finishStart();
                if (!_on())
                    return;
                _state.resetZikr(day, id, _stamp());
                _changedLocally();
            });
        connect(_progress, &ProgressStore::dayReset, this, [this](const QString &day) {
            _finishStart();
            if (!_on())
                return;
            _state.resetDay(day, _stamp());
            _changedLocally();
        });
    }
    if (_library) {
        connect(_library, &AzkarLibrary::sectionSaved, this, [this](const QString &type) {
            _finishStart();
            if (!_on())
                return;
            _state.setSection(type, _library->storedSectionText(type), _stamp());
            _changedLocally();
        });
        connect(_library, &AzkarLibrary::sectionDeleted, this, [this](const QString &type) {
            _finishStart();
            if (!_on())
                return;
            _state.setSection(type, std::nullopt, _stamp());
            _changedLocally();
        });
        connect(_library, &AzkarLibrary::sectionsMoved, this, [this] {
            _finishStart();
            if (!_on())
                return;
            QStringList types;
            for (const AzkarSection &s : _library->sections())
                types.append(s.type());
            _state.setOrder(types, _stamp());
            _changedLocally();
        });
        connect(_library, &AzkarLibrary::favoriteChanged, this, [this](const QString &id, bool on) {
            _finishStart();
            if (!_on())
                return;
            _state.setFavorite(id, on, _stamp());
            _changedLocally();
        });
        connect(_library, &AzkarLibrary::favoritesMoved, this, [this] {
            _finishStart();
            if (!_on())
                return;
            _state.setFavoriteOrder(_library->favoriteIds(), _stamp());
            _changedLocally();
        });
    }
}

void SyncService::_reconcileLocal(bool withCounts)
{
    // What changed here while nothing was tracking it (sync was off, or an
    // older version ran) joins the state as new changes. Only additions and
    // edits: something missing here is not taken for a deletion.
    if (_progress && withCounts) {
        _progress->checkNewDay();
        const QString day = _progress->day();
        const QMap<QString, int> mine = _progress->counts();
        const QMap<QString, int> known = _state.counts(day);
        for (auto it = mine.cbegin(); it != mine.cend(); ++it) {
            for (int i = known.value(it.key(), 0); i < it.value(); ++i)
                _state.count(day, it.key(), _stamp());
        }
    }
    if (_library) {
        const QMap<QString, QString> live = _state.sections();
        QStringList types;
        for (const AzkarSection &s : _library->sections()) {
            types.append(s.type());
            if (s.isImmutable())
                continue;
            const QString text = _library->storedSectionText(s.type());
            if (live.value(s.type()) != text)
                _state.setSection(s.type(), text, _stamp());
        }
        const QStringList known = _state.order().value;
        if (common(types, known) != common(known, types) || known.isEmpty())
            _state.setOrder(types, _stamp());
        const QStringList favorites = _library->favoriteIds();
        const QStringList liveFavorites = _state.favorites();
        for (const QString &id : favorites) {
            if (!liveFavorites.contains(id))
                _state.setFavorite(id, true, _stamp());
        }
        const QStringList favoriteOrder = _state.favoriteOrder().value;
        if (common(favorites, favoriteOrder) != common(favoriteOrder, favorites)
            || (favoriteOrder.isEmpty() && favorites.size() > 1))
            _state.setFavoriteOrder(favorites, _stamp());
    }
    if (_state.devices().value(deviceId()).name != deviceName())
        _state.setDeviceName(deviceId(), deviceName(), _stamp());
}

void SyncService::_changedLocally()
{
    _scheduleWrite();
}

void SyncService::_scheduleWrite()
{
    if (!_writeTimer.isActive())
        _writeTimer.start();
}

void SyncService::_writeNow()
{
    _writeTimer.stop();
    if (!_on() || !_prefs->writable())
        return;
    // Our counts of days before yesterday become totals: no reset reaches
    // them any more, and the file stays small over the years.
    if (const QString yesterday = dayBefore(_today()); !yesterday.isEmpty())
        _state.closeDaysBefore(yesterday, deviceId());
    QStringList paths { _statePath() };
    if (QDir(_folder).exists()) {
        QDir(_folder).mkdir(QLatin1String(syncfolder::kSubfolder));
        paths.append(syncfolder::deviceFilePath(_folder, deviceId()));
    }
    _writer.write(paths, syncfile::Contents { deviceId(), _state });
}

void SyncService::flush()
{
    _finishStart();
    if (_writeTimer.isActive())
        _writeNow();
    _writer.flush();
    _checkWrites();
}

QString SyncService::_statePath() const
{
    return QDir(_prefs->directory()).filePath(QLatin1String(kStateFileName));
}

SyncService::Problem SyncService::problem() const
{
    if (_problem != Problem::None)
        return _problem;
    const QMap<QString, QString> failures = _writer.failures();
    if (failures.contains(_statePath()))
        return Problem::StateNotSaved;
    // A folder that is away says so on its own (folderMissing).
    if (_on() && !_folderMissing
        && failures.contains(syncfolder::deviceFilePath(_folder, deviceId())))
        return Problem::FolderNotWritten;
    return Problem::None;
}

void SyncService::_checkWrites()
{
    const Problem now = problem();
    if (std::exchange(_shownProblem, now) != now)
        emit changed();
}

// ---- the folder ------------------------------------------------------------

void SyncService::holdLooks()
{
    _looksHeld = true;
}

void SyncService::releaseLooks()
{
    _looksHeld = false;
    if (std::exchange(_readWhenReleased, false))
        _readStart();
    if (std::exchange(_lookWaiting, false))
        _look();
}

void SyncService::_look()
{
    // (The start, once in, looks itself.)
    if (!_on())
        return;
    if (_looksHeld) {
        _lookWaiting = true;
        return;
    }
    if (_scanning) {
        _lookAgain = true;
        return;
    }
    _scanning = std::make_unique<QFutureWatcher<Look>>();
    connect(_scanning.get(), &QFutureWatcherBase::finished, this, [this] {
        bool read = false;
        {
            // Taken out of the future, so that what the look read is freed
            // at the end of this block rather than with the watcher later.
            const Look look = _scanning->future().takeResult();
            _scanning.release()->deleteLater();
            _takeLook(look);
            read = std::any_of(look.scan.files.cbegin(), look.scan.files.cend(),
                [](const syncfolder::FileRead &file) { return !file.unchanged; });
        }
        // Reading a device's years of days parses far more than it keeps.
        if (read)
            releaseFreedMemory();
        if (std::exchange(_lookAgain, false))
            _look();
    });
    _scanning->setFuture(
        QtConcurrent::run(&SyncService::_prepare, _folder, _state, deviceId(), _seenStamps()));
}

void SyncService::lookNow()
{
    _finishStart();
    if (_scanning) {
        // The look under way is taken here, not when its signal comes.
        const std::unique_ptr<QFutureWatcher<Look>> scanning = std::move(_scanning);
        scanning->disconnect(this);
        scanning->waitForFinished();
        _lookAgain = false;
        _takeLook(scanning->result());
    }
    if (_on())
        _takeLook(_prepare(_folder, _state, deviceId(), _seenStamps()));
}

QMap<QString, syncfolder::FileStamp> SyncService::_seenStamps() const
{
    QMap<QString, syncfolder::FileStamp> stamps;
    for (auto it = _seen.cbegin(); it != _seen.cend(); ++it)
        stamps.insert(it.key(), it->stamp);
    // Our own file as we last wrote it holds nothing we do not know: the
    // look its writing sets off reads nothing.
    const QString own = syncfolder::deviceFilePath(_folder, deviceId());
    if (const auto landed = _writer.landed(); landed.contains(own))
        stamps.insert(QFileInfo(own).fileName(), landed.value(own));
    return stamps;
}

SyncService::Look SyncService::_prepare(const QString &folder, const SyncState &known,
    const QString &device, const QMap<QString, syncfolder::FileStamp> &seen)
{
    Look look;
    look.folder = folder;
    look.scan = syncfolder::scan(folder, {}, seen);
    _mergeScan(look, known, device);
    return look;
}

void SyncService::_mergeScan(Look &look, const SyncState &known, const QString &device)
{
    SyncState merged = known;
    bool read = false;
    for (const syncfolder::FileRead &file : look.scan.files) {
        const bool own = file.device == device && !file.conflictCopy;
        // Unchanged since it was merged (or written by us): nothing new.
        if (own && file.unchanged)
            look.ownCurrent = true;
        if (!file.result.contents)
            continue;
        const SyncState &theirs = file.result.contents->state;
        if (theirs.hasChangesOf(device, known))
            return; // another writer under our id: the slow way
        if (own)
            look.ownCurrent = theirs == known;
        merged.merge(theirs);
        read = true;
    }
    look.changed = read && !(merged == known);
    look.merged = std::move(merged);
}

void SyncService::_takeLook(const Look &look)
{
    // A look at a folder left since (stopped, another chosen) is dropped.
    if (!_on() || look.folder != _folder)
        return;
    const syncfolder::Scan &scan = look.scan;
    const bool wasMissing = _folderMissing;
    _folderMissing = !scan.folderExists;
    QList<SyncSkippedFile> skipped;
    QMap<QString, syncfolder::FileRead> seen;
    for (const syncfolder::FileRead &file : scan.files) {
        syncfolder::FileRead kept = file;
        if (file.unchanged) {
            // What was found when it was read still holds (our own write
            // has no entry: it read as it was written).
            const auto before = _seen.constFind(file.fileName);
            if (before != _seen.cend() && before->stamp == file.stamp)
                kept = *before;
        }
        kept.result.contents.reset();
        if (kept.result.error != syncfile::ReadError::None) {
            skipped.append({ kept.fileName, kept.result.error });
            if (!file.unchanged)
                qWarning().noquote()
                    << "sync: skipped" << file.fileName << ':' << file.result.detail;
        }
        seen.insert(kept.fileName, kept);
    }
    bool changedState = false;
    bool ownCurrent = look.ownCurrent;
    if (look.merged) {
        // The usual way: the merge was worked out beside, and only news
        // costs time here.
        if (look.changed) {
            _state.merge(*look.merged);
            changedState = true;
        }
    } else {
        changedState = _mergeFiles(scan);
        ownCurrent = false;
    }
    _seen = seen;
    _clock.observe(_state.latest());
    const bool changedView = skipped != _skipped || wasMissing != _folderMissing;
    _skipped = skipped;
    if (changedState) {
        _apply();
        emit merged();
    }
    // Our own file is written when it is missing or behind (a new folder, a
    // disk back, a merge that taught us something).
    if (scan.folderExists && (!ownCurrent || changedState))
        _scheduleWrite();
    _watch();
    if (changedState || changedView)
        emit changed();
}

bool SyncService::_mergeFiles(const syncfolder::Scan &scan)
{
    const SyncState before = _state;
    for (const syncfolder::FileRead &file : scan.files) {
        if (!file.result.contents)
            continue;
        const SyncState &theirs = file.result.contents->state;
        if (theirs.hasChangesOf(deviceId(), _state)) {
            // Another computer writes under our id (a data folder copied
            // over): we take a new one. What both had stays under the old id
            // (theirs now), what only we did moves to the new one.
            const QString old = deviceId();
            const QString fresh = newDeviceId();
            qWarning().noquote() << "sync: another device uses the id" << old << "; this one is now"
                                 << fresh;
            _state.renameDevice(old, fresh, theirs);
            _clock.setDevice(fresh);
            _prefs->setString(kIdKey, fresh);
            _state.setDeviceName(fresh, deviceName(), _stamp());
        }
        _state.merge(theirs);
    }
    return !(_state == before);
}

void SyncService::_apply()
{
    if (_progress) {
        _progress->checkNewDay();
        _progress->applyMerged(_progress->day(), _state.counts(_progress->day()));
    }
    if (_library) {
        QMap<QString, std::optional<QString>> sections;
        for (auto it = _state.sectionElements().cbegin(); it != _state.sectionElements().cend();
             ++it)
            sections.insert(it.key(), it->value);
        QMap<QString, bool> favorites;
        for (auto it = _state.favoriteElements().cbegin(); it != _state.favoriteElements().cend();
             ++it)
            favorites.insert(it.key(), it->value.has_value());
        const std::optional<QStringList> order
            = _state.order().stamp.isNull() ? std::nullopt : std::optional(_state.order().value);
        _library->applyMerged(sections, order, favorites, _state.favoriteOrder().value);
    }
    if (_history) {
        const QString today = _today();
        QMap<QString, QMap<QString, int>> days;
        for (auto it = _state.days().cbegin(); it != _state.days().cend(); ++it) {
            if (it.key() == today)
                continue;
            const QMap<QString, int> counts = _state.counts(it.key());
            if (counts.isEmpty())
                continue;
            size_t digest = 0;
            for (auto c = counts.cbegin(); c != counts.cend(); ++c)
                digest = qHashMulti(digest, c.key(), c.value());
            const auto shown = _historyShown.constFind(it.key());
            if (shown == _historyShown.cend() || *shown != digest) {
                days.insert(it.key(), counts);
                _historyShown.insert(it.key(), digest);
            }
        }
        if (!days.isEmpty())
            _history->recordDays(days);
    }
}

void SyncService::_watch()
{
    QStringList paths;
    if (_on() && !_folderMissing) {
        paths.append(_folder);
        const QString sub = QDir(_folder).filePath(QLatin1String(syncfolder::kSubfolder));
        if (QFileInfo(sub).isDir())
            paths.append(sub);
    }
    // Only what differs is changed: a watch taken off and put back would
    // miss what happens in between.
    const QStringList watched = _watcher.directories();
    QStringList gone;
    for (const QString &path : watched) {
        if (!paths.contains(path))
            gone.append(path);
    }
    QStringList added;
    for (const QString &path : std::as_const(paths)) {
        if (!watched.contains(path))
            added.append(path);
    }
    if (!gone.isEmpty())
        _watcher.removePaths(gone);
    if (!added.isEmpty())
        _watcher.addPaths(added);
}

bool SyncService::_setFolder(const QString &folder, std::optional<syncfolder::Scan> chosen,
    std::optional<StoredState> stored)
{
    const bool wasEnabled = _on();
    _ensureDeviceId();
    bool withCounts = true;
    if (!wasEnabled && !_loadState(stored ? *stored : _readState(_statePath()))) {
        // Nothing of what this device knew is kept here: sync is new here,
        // or the file was lost. Our own file in the folder holds it, merges
        // included, and is taken before anything here is added: today's
        // counts here hold what was merged from others, which must not join
        // again as ours (counted twice, and our own stamps read back later
        // would look like a second writer under our id).
        const bool recovered
            = _recoverState(chosen ? *chosen : syncfolder::scan(folder, deviceId()));
        // Sync was on when the app last ran and our file is not there
        // either: today's counts may still hold merges, which the other
        // devices' files bring back; they are not added as ours.
        withCounts = recovered || chosen.has_value();
    }
    if (folder != _folder)
        _seen.clear();
    _folder = folder;
    if (_prefs->getString(kFolder) != folder)
        _prefs->setString(kFolder, folder);
    _reconcileLocal(withCounts);
    _lookTimer.start();
    if (chosen) {
        // The user waits for the folder just read: merged from that read.
        Look look;
        look.folder = folder;
        look.scan = std::move(*chosen);
        _mergeScan(look, _state, deviceId());
        _takeLook(look);
    } else {
        // At start: from the event loop, so that whoever made the service
        // may hold it first (holdLooks).
        QMetaObject::invokeMethod(this, &SyncService::_look, Qt::QueuedConnection);
    }
    _scheduleWrite();
    emit changed();
    return withCounts;
}

void SyncService::chooseFolder(const QString &pathOrUrl)
{
    _finishStart();
    const QString path
        = pathOrUrl.startsWith(QLatin1String("file:")) ? QUrl(pathOrUrl).toLocalFile() : pathOrUrl;
    _problem = Problem::None;
    _pendingScan.reset();
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        _problem = Problem::NoSuchFolder;
        emit changed();
        return;
    }
    const QString folder = QFileInfo(path).absoluteFilePath();
    // What the folder holds from other devices, before anything is merged;
    // this one read serves the merge too.
    syncfolder::Scan scan = syncfolder::scan(folder);
    SyncState held;
    QSet<QString> others;
    const QString mine = _prefs->getString(kIdKey).value_or(QString());
    for (const syncfolder::FileRead &file : scan.files) {
        if (!file.result.contents)
            continue;
        held.merge(file.result.contents->state);
        if (file.device != mine)
            others.insert(file.device);
    }
    if (others.isEmpty()) {
        _pendingFolder.clear();
        _pendingSummary.clear();
        _setFolder(folder, std::move(scan));
        return;
    }
    for (auto it = held.devices().cbegin(); it != held.devices().cend(); ++it) {
        if (it.key() != mine)
            others.insert(it.key());
    }
    _pendingFolder = folder;
    _pendingScan = std::move(scan);
    _pendingSummary = {
        { QStringLiteral("devices"), int(others.size()) },
        { QStringLiteral("sections"), int(held.sections().size()) },
        { QStringLiteral("days"), int(held.days().size()) },
    };
    emit changed();
}

void SyncService::confirmFolder()
{
    _finishStart();
    if (_pendingFolder.isEmpty() || !_pendingScan)
        return;
    const QString folder = std::exchange(_pendingFolder, QString());
    syncfolder::Scan scan = std::move(*_pendingScan);
    _pendingScan.reset();
    _pendingSummary.clear();
    // What was described is what is merged; what came since, the next
    // look brings (its files' stamps have moved on).
    _setFolder(folder, std::move(scan));
}

void SyncService::cancelFolder()
{
    _pendingFolder.clear();
    _pendingScan.reset();
    _pendingSummary.clear();
    emit changed();
}

void SyncService::stop()
{
    _finishStart();
    if (!_on())
        return;
    flush();
    _folder.clear();
    _folderMissing = false;
    _skipped.clear();
    _seen.clear();
    _lookTimer.stop();
    _settleTimer.stop();
    _watch();
    _prefs->remove(kFolder);
    emit changed();
}
