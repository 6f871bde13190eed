#pragma once

#include "storage/sync_folder.h"
#include "storage/sync_state.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AzkarLibrary;
class HistoryStore;
class PreferenceStore;
class ProgressStore;

// A device seen in the folder.
struct SyncDeviceSeen
{
    QString id;
    QString name; // its id when it has none
    QDateTime lastChange;
    bool isThis = false;
};

// A device file that was not read, and why.
struct SyncSkippedFile
{
    QString fileName;
    syncfile::ReadError reason = syncfile::ReadError::None;
    friend bool operator==(const SyncSkippedFile &, const SyncSkippedFile &) = default;
};

// Keeps this device in step with others through a folder that a file-sync
// service (Syncthing, Nextcloud, ...) copies between them. This device
// writes only <folder>/tazora/<its id>.json, on a thread of its own; it
// reads every device's file (and the sync services' conflict copies of
// them) at start, when the folder changes and once a minute, merges them
// into what it knows (storage/sync_state.h) and hands the merge to the
// progress store, the library and the history, which show it.
//
// What it knows is kept beside preferences.json as sync-state.json, so that
// nothing waits on the folder and nothing is lost while it is away.
class SyncService final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start and reached through AppScope")
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(QString folder READ folder NOTIFY changed)
    Q_PROPERTY(QString deviceId READ deviceId NOTIFY changed)
    Q_PROPERTY(QString deviceName READ deviceName WRITE setDeviceName NOTIFY deviceNameChanged)
    Q_PROPERTY(bool folderMissing READ folderMissing NOTIFY changed)
    Q_PROPERTY(QString pendingFolder READ pendingFolder NOTIFY changed)
    Q_PROPERTY(QVariantMap pendingSummary READ pendingSummary NOTIFY changed)

public:
    // Why sync does not work as it should; the settings word it.
    enum class Problem {
        None,
        NoSuchFolder, // the folder chosen is not there
        StateUnreadable, // sync-state.json did not read and could not be moved aside
        StateNotSaved, // sync-state.json could not be written
        FolderNotWritten, // our file in the folder could not be written
    };

    using WallClock = std::function<qint64()>;

    static constexpr const char *kDeviceIdKey = "syncDeviceId";
    static constexpr const char *kFolderKey = "syncFolder";
    static constexpr const char *kDeviceNameKey = "syncDeviceName";
    static constexpr const char *kStateFileName = "sync-state.json";
    static constexpr std::chrono::milliseconds kWriteDelay { 400 };
    static constexpr std::chrono::milliseconds kLookInterval { 60000 };

    SyncService(PreferenceStore *prefs, ProgressStore *progress, AzkarLibrary *library,
        HistoryStore *history, QObject *parent = nullptr);
    // wall gives milliseconds since the epoch (tests set it).
    SyncService(PreferenceStore *prefs, ProgressStore *progress, AzkarLibrary *library,
        HistoryStore *history, WallClock wall, QObject *parent = nullptr);
    ~SyncService() override;
    Q_DISABLE_COPY_MOVE(SyncService)

    // On from the start, while what this device knew is still being read.
    [[nodiscard]] bool enabled() const { return _on() || !_startFolder.isEmpty(); }
    [[nodiscard]] QString folder() const { return _on() ? _folder : _startFolder; }
    [[nodiscard]] QString deviceId() const { return _clock.device(); }
    [[nodiscard]] QString deviceName() const;
    void setDeviceName(const QString &name);
    [[nodiscard]] bool folderMissing() const { return _folderMissing; }
    // Each device seen, the latest change first.
    [[nodiscard]] QList<SyncDeviceSeen> devices() const;
    // Each device file that was not read.
    [[nodiscard]] QList<SyncSkippedFile> skippedFiles() const { return _skipped; }
    // A folder chosen that holds other devices' data, waiting for the user.
    [[nodiscard]] QString pendingFolder() const { return _pendingFolder; }
    // What it holds: devices, sections, days (numbers).
    [[nodiscard]] QVariantMap pendingSummary() const { return _pendingSummary; }
    [[nodiscard]] Problem problem() const;
    [[nodiscard]] const SyncState &state() const { return _state; }

    // A folder (a path or a file: URL). One that holds other devices' data
    // waits for confirmFolder(); an empty one is taken at once.
    Q_INVOKABLE void chooseFolder(const QString &pathOrUrl);
    Q_INVOKABLE void confirmFolder();
    Q_INVOKABLE void cancelFolder();
    // Stops syncing; everything here stays as it is.
    Q_INVOKABLE void stop();
    // Reads the folder now (and waits for it: for tests and the command
    // line; the app reads in the background).
    void lookNow();
    // Writes what is pending now and waits for it.
    void flush();
    // Looks at the folder wait until releaseLooks() (one asked for
    // meanwhile comes then): at start the root holds them until the
    // window's first frame, since reading the other devices' files takes
    // the processor from the start.
    void holdLooks();
    void releaseLooks();

signals:
    void changed();
    // Only when the name changes: a field showing it is not rewritten by
    // every merge.
    void deviceNameChanged();
    // Something merged from the folder changed what is shown.
    void merged();

private:
    // sync-state.json as read (on any thread), then taken in here: false
    // when it holds nothing to go by (missing, or moved aside unreadable).
    struct StoredState
    {
        bool exists = false;
        syncfile::ReadResult read;
    };
    static StoredState _readState(const QString &path);
    bool _loadState(const StoredState &stored);
    // At start, what this device knew is read on another thread once the
    // looks are let go, and the folder is taken up once it is in
    // (_finishStart), or as soon as something needs it: a change here, a
    // look asked for, a flush.
    void _beginStart(const QString &folder);
    void _readStart();
    // True when it took up the folder just now, today's counts here with it.
    bool _finishStart();
    [[nodiscard]] bool _on() const { return !_folder.isEmpty(); }
    // Takes what our own file in the folder (and its conflict copies) holds,
    // of those the scan read; false when there is none.
    bool _recoverState(const syncfolder::Scan &scan);
    void _ensureDeviceId();
    void _connectServices();
    // withCounts: today's counts too (not when they may hold merges the
    // state no longer knows).
    void _reconcileLocal(bool withCounts);
    void _changedLocally();
    void _scheduleWrite();
    void _writeNow();
    [[nodiscard]] QString _statePath() const;
    // Emits changed() when the writer's failures change the problem.
    void _checkWrites();
    void _look();
    // A look at the folder, worked out off the interface thread against a
    // copy of the state: the files, and unless one of them shows another
    // writer under our id (handled here, rarely), the merge and whether it
    // brings anything new.
    struct Look
    {
        QString folder;
        syncfolder::Scan scan;
        std::optional<SyncState> merged;
        bool changed = false;
        bool ownCurrent = false;
    };
    // Files whose stamps are in `seen` are not read again.
    static Look _prepare(const QString &folder, const SyncState &known, const QString &device,
        const QMap<QString, syncfolder::FileStamp> &seen);
    static void _mergeScan(Look &look, const SyncState &known, const QString &device);
    // The stamps of the files as last read, and of our own as last written.
    [[nodiscard]] QMap<QString, syncfolder::FileStamp> _seenStamps() const;
    void _takeLook(const Look &look);
    // Each readable file merged here, taking a new id first when one shows
    // another writer under ours; true when the state changed.
    bool _mergeFiles(const syncfolder::Scan &scan);
    void _apply();
    void _watch();
    [[nodiscard]] QString _today() const;
    [[nodiscard]] Hlc _stamp();
    // chosen: the user chose the folder, and this is what it held when it
    // was read then (merged at once); nothing at start (read in the
    // background).
    // stored: sync-state.json as read already (at start), else it is read
    // here when sync was off.
    // True when today's counts here joined the state as this device's.
    bool _setFolder(const QString &folder, std::optional<syncfolder::Scan> chosen,
        std::optional<StoredState> stored = std::nullopt);

    PreferenceStore *_prefs;
    ProgressStore *_progress;
    AzkarLibrary *_library;
    HistoryStore *_history;
    WallClock _wall;
    HlcClock _clock;
    SyncState _state;
    QString _folder;
    // The folder sync is on with while the start is read (_beginStart).
    QString _startFolder;
    std::unique_ptr<QFutureWatcher<StoredState>> _startRead;
    // The start's read waits for the looks to be let go.
    bool _readWhenReleased = false;
    bool _folderMissing = false;
    QList<SyncSkippedFile> _skipped;
    QString _pendingFolder;
    QVariantMap _pendingSummary;
    std::optional<syncfolder::Scan> _pendingScan;
    // Each file of the folder as last read (without what it held), by name.
    QMap<QString, syncfolder::FileRead> _seen;
    Problem _problem = Problem::None;
    // What problem() said when changed() was last emitted for a write.
    Problem _shownProblem = Problem::None;
    // A digest of each past day's counts as last handed to the history, so
    // that a look that brings nothing new writes nothing (years of days:
    // the counts themselves are in the state already).
    QHash<QString, size_t> _historyShown;
    QTimer _writeTimer;
    QTimer _lookTimer;
    QTimer _settleTimer;
    QFileSystemWatcher _watcher;
    std::unique_ptr<QFutureWatcher<Look>> _scanning;
    bool _lookAgain = false;
    bool _looksHeld = false;
    bool _lookWaiting = false;
    SyncFileWriter _writer;
};
