#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// The one place that touches the disk: preferences.json in the app data
// directory, a JSON object of key -> string, list of strings, bool, integer
// or number. Read whole at open; reads after that are answered from memory.
// A write changes memory at once and hands a snapshot to a background
// writer, which coalesces bursts and replaces the file atomically. A write
// that fails is kept and tried again, backing off, until the disk takes it;
// the store says so (saveFailing) so that the user can be told.
class PreferenceStore : public QObject
{
    Q_OBJECT
    // Known to QML as a property type only; main opens the one store.
    QML_ANONYMOUS
    Q_DISABLE_COPY_MOVE(PreferenceStore)
    Q_PROPERTY(QString directory READ directory CONSTANT)
    Q_PROPERTY(bool writable READ writable CONSTANT)
    Q_PROPERTY(QString unreadableCopy READ unreadableCopy CONSTANT)
    Q_PROPERTY(bool unreadable READ unreadable CONSTANT)
    Q_PROPERTY(bool saveFailing READ saveFailing NOTIFY writeStateChanged)
    Q_PROPERTY(QString saveError READ saveError NOTIFY writeStateChanged)

public:
    static constexpr const char *kFileName = "preferences.json";

    enum class Mode {
        ReadWrite,
        // Reads only: never writes, never moves a bad file aside (a command
        // run beside the app that owns the folder).
        ReadOnly,
    };

    // Opens (or starts) the store in directory; an empty directory means the
    // platform's app data location.
    // When the background writer starts. Later is for tests that force an
    // order between the store's owner and the writer (a writer scheduled
    // late on a busy machine): there is no writer until startWriter().
    enum class WriterStart { Now, Later };

    explicit PreferenceStore(const QString &directory = {}, QObject *parent = nullptr);
    PreferenceStore(const QString &directory, Mode mode, QObject *parent = nullptr);
    PreferenceStore(
        const QString &directory, Mode mode, WriterStart start, QObject *parent = nullptr);
    ~PreferenceStore() override;

    static QString defaultDirectory();
    [[nodiscard]] QString directory() const { return _directory; }
    [[nodiscard]] QString filePath() const;

    [[nodiscard]] bool contains(const QString &key) const;
    [[nodiscard]] QStringList keys() const;

    // A key that is absent, or holds a value of another type, reads as absent.
    [[nodiscard]] std::optional<QString> getString(const QString &key) const;
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const;
    [[nodiscard]] std::optional<bool> getBool(const QString &key) const;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const;
    // Integers read as numbers too: 24 and 24.0 are the same font size.
    [[nodiscard]] std::optional<double> getDouble(const QString &key) const;

    void setString(const QString &key, const QString &value);
    void setStringList(const QString &key, const QStringList &value);
    void setBool(const QString &key, bool value);
    void setInt(const QString &key, qint64 value);
    void setDouble(const QString &key, double value);
    void remove(const QString &key);

    // Changes made while a Batch lives reach the writer together, as one
    // snapshot, when the outermost Batch ends: values that only mean
    // something together (a day and its counts) are never on disk apart,
    // whenever the writer runs.
    class Batch
    {
    public:
        explicit Batch(PreferenceStore *store);
        ~Batch();
        Q_DISABLE_COPY_MOVE(Batch)

    private:
        PreferenceStore *_store;
    };

    // Blocks until every write handed over so far has been tried; a write
    // that waits for its next try is tried at once. True when all of it is
    // on disk. Nothing is dropped either way: a failed write stays pending.
    bool flush();
    // Tries a failed write again now instead of at its next turn.
    Q_INVOKABLE void retryNow();
    // True while something the user changed is not on disk yet.
    Q_INVOKABLE [[nodiscard]] bool hasUnsavedChanges() const;

    // How many times the file was written, and how many tries failed; for
    // tests and benchmarks.
    [[nodiscard]] int fileWrites() const;
    [[nodiscard]] int failedWrites() const;
    // False when the file could not be read nor moved aside (or the store is
    // read-only): then we never write, so that nothing is overwritten.
    [[nodiscard]] bool writable() const { return _writable; }
    // True when a stored file was there and could not be read.
    [[nodiscard]] bool unreadable() const { return _unreadable; }
    // Where an unreadable file was moved aside; empty if none was.
    [[nodiscard]] QString unreadableCopy() const { return _unreadableCopy; }
    // True from a failed write until a write lands again.
    [[nodiscard]] bool saveFailing() const;
    // The system's words for the last failed write; empty when none.
    [[nodiscard]] QString saveError() const;

    // The pause before the first retry, doubled after each failure up to
    // maxDelay. The defaults keep a broken disk quiet; tests shorten them.
    void setRetryDelays(std::chrono::milliseconds first, std::chrono::milliseconds maxDelay);
    static constexpr std::chrono::milliseconds kFirstRetryDelay { 2000 };
    static constexpr std::chrono::milliseconds kMaxRetryDelay { 60000 };

    // For tests. startWriter() starts a writer held back by WriterStart::Later
    // (once; later calls do nothing). wakeWriter() wakes the started writer
    // as a spurious wake-up would, and returns once it waits again.
    void startWriter();
    void wakeWriter();
    // Called with every snapshot handed to the writer, on the thread that
    // made the change: each is something the writer may put on disk.
    void setHandOverObserver(std::function<void(const QVariantMap &)> observer);

signals:
    // saveFailing or saveError changed; emitted on the store's thread,
    // through its event loop.
    void writeStateChanged();

private:
    void _load();
    void _set(const QString &key, const QVariant &value);
    // A value changed: hands the values over, or marks the open batch.
    void _changed();
    // Hands the current values to the writer.
    void _scheduleWrite();
    void _writerLoop();
    bool _writeFile(const QVariantMap &snapshot, QString *error);

    QString _directory;
    QVariantMap _values;
    bool _writable = true;
    bool _unreadable = false;
    QString _unreadableCopy;
    int _batchDepth = 0;
    bool _batchChanged = false;
    std::function<void(const QVariantMap &)> _handOverObserver;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    // Counts the writer's turns into waiting, told on _idle (for wakeWriter).
    std::condition_variable _idle;
    quint64 _idleTurns = 0;
    // Changes are numbered: _requested counts every change, _handed is the
    // number of the newest snapshot handed to the writer (in _pending; none
    // in a store that may not write), _written the newest on disk.
    QVariantMap _pending;
    quint64 _requested = 0;
    quint64 _handed = 0;
    quint64 _written = 0;
    // Tries of the writer, begun and ended (flush waits for one of its own).
    quint64 _triesStarted = 0;
    quint64 _triesDone = 0;
    int _fileWrites = 0;
    int _failedWrites = 0;
    bool _failing = false;
    bool _tryNow = false;
    QString _error;
    std::chrono::milliseconds _firstDelay = kFirstRetryDelay;
    std::chrono::milliseconds _maxDelay = kMaxRetryDelay;
    std::chrono::milliseconds _delay = kFirstRetryDelay;
    std::chrono::steady_clock::time_point _nextTry;
    bool _stopping = false;
    std::thread _writer;
};
