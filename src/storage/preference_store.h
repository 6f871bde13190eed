#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// The one place that touches the disk: preferences.json in the app data
// directory, a JSON object of key -> string, list of strings, bool, integer
// or number. Read whole at open; reads after that are answered from memory.
// A write changes memory at once and hands a snapshot to a background
// writer, which coalesces bursts and replaces the file atomically.
class PreferenceStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PreferenceStore)

public:
    static constexpr const char *kFileName = "preferences.json";

    // Opens (or starts) the store in directory; an empty directory means the
    // platform's app data location.
    explicit PreferenceStore(const QString &directory = {}, QObject *parent = nullptr);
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

    // Blocks until every write handed over so far has reached the disk.
    void flush();

    // How many times the file was written; for tests and benchmarks.
    [[nodiscard]] int fileWrites() const;
    // False when the file could not be read nor moved aside: then we never
    // write, so that nothing the user made is overwritten.
    [[nodiscard]] bool writable() const { return _writable; }

private:
    void _load();
    void _set(const QString &key, const QVariant &value);
    // Hands the current values to the writer.
    void _scheduleWrite();
    void _writerLoop();
    bool _writeFile(const QVariantMap &snapshot);

    QString _directory;
    QVariantMap _values;
    bool _writable = true;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    QVariantMap _pending;
    quint64 _requested = 0;
    quint64 _written = 0;
    int _fileWrites = 0;
    bool _stopping = false;
    std::thread _writer;
};
