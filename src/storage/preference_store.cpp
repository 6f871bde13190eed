#include "storage/preference_store.h"

#include "models/json.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace {

// JSON -> the store's values. Lists of strings become QStringList; other
// shapes the app never writes are kept as they are so that a write does not
// drop them.
QVariant fromJson(const Json &v)
{
    switch (v.type()) {
    case Json::value_t::string:
        return QString::fromStdString(v.get_ref<const std::string &>());
    case Json::value_t::boolean:
        return v.get<bool>();
    case Json::value_t::number_integer:
        return qint64(v.get<std::int64_t>());
    case Json::value_t::number_unsigned: {
        const auto u = v.get<std::uint64_t>();
        if (u <= std::uint64_t(std::numeric_limits<qint64>::max()))
            return qint64(u);
        return quint64(u);
    }
    case Json::value_t::number_float:
        return v.get<double>();
    case Json::value_t::array: {
        bool allStrings = true;
        for (const Json &e : v)
            allStrings = allStrings && e.is_string();
        if (allStrings) {
            QStringList list;
            list.reserve(qsizetype(v.size()));
            for (const Json &e : v)
                list.append(QString::fromStdString(e.get_ref<const std::string &>()));
            return list;
        }
        QVariantList list;
        for (const Json &e : v)
            list.append(fromJson(e));
        return list;
    }
    case Json::value_t::object: {
        QVariantMap map;
        for (auto it = v.begin(); it != v.end(); ++it)
            map.insert(QString::fromStdString(it.key()), fromJson(it.value()));
        return map;
    }
    default:
        return QVariant::fromValue(nullptr);
    }
}

Json toJson(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().toStdString();
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::LongLong:
    case QMetaType::Int:
        return std::int64_t(v.toLongLong());
    case QMetaType::ULongLong:
        return std::uint64_t(v.toULongLong());
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::QStringList: {
        Json a = Json::array();
        for (const QString &s : v.toStringList())
            a.push_back(s.toStdString());
        return a;
    }
    case QMetaType::QVariantList: {
        Json a = Json::array();
        for (const QVariant &e : v.toList())
            a.push_back(toJson(e));
        return a;
    }
    case QMetaType::QVariantMap: {
        Json o = Json::object();
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            o[it.key().toStdString()] = toJson(it.value());
        return o;
    }
    default:
        return nullptr;
    }
}

} // namespace

PreferenceStore::PreferenceStore(const QString &directory, QObject *parent)
    : PreferenceStore(directory, Mode::ReadWrite, parent)
{ }

PreferenceStore::PreferenceStore(const QString &directory, Mode mode, QObject *parent)
    : PreferenceStore(directory, mode, WriterStart::Now, parent)
{ }

PreferenceStore::PreferenceStore(
    const QString &directory, Mode mode, WriterStart start, QObject *parent)
    : QObject(parent)
    , _directory(directory.isEmpty() ? defaultDirectory() : directory)
    , _writable(mode == Mode::ReadWrite)
{
    if (_writable)
        QDir().mkpath(_directory);
    _load();
    if (start == WriterStart::Now)
        startWriter();
}

PreferenceStore::~PreferenceStore()
{
    startWriter(); // a writer held back still has to see the last writes and the stop
    flush();
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _writer.join();
}

void PreferenceStore::startWriter()
{
    if (!_writer.joinable())
        _writer = std::thread([this] { _writerLoop(); });
}

void PreferenceStore::wakeWriter()
{
    std::unique_lock lock(_mutex);
    const quint64 turns = _idleTurns;
    _wake.notify_all();
    _idle.wait(lock, [this, turns] { return _idleTurns > turns; });
}

QString PreferenceStore::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString PreferenceStore::filePath() const
{
    return QDir(_directory).filePath(QString::fromLatin1(kFileName));
}

void PreferenceStore::_load()
{
    QFile file(filePath());
    if (!file.exists())
        return;

    QString problem;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
    } else {
        const QByteArray bytes = file.readAll();
        file.close();
        const auto parsed = json::parse(bytes.toStdString(), &problem);
        if (parsed && !parsed->is_object())
            problem = QStringLiteral("the file holds no JSON object");
        else if (parsed) {
            for (auto it = parsed->begin(); it != parsed->end(); ++it)
                _values.insert(QString::fromStdString(it.key()), fromJson(it.value()));
            return;
        }
    }

    // Never overwrite what we could not read: move it aside and start empty.
    _unreadable = true;
    if (!_writable) {
        qDebug().noquote() << QStringLiteral("تعذّر قراءة ملف التفضيلات: ") + problem;
        return;
    }
    const QString aside = filePath() + QStringLiteral(".corrupt-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (QFile::rename(filePath(), aside)) {
        _unreadableCopy = aside;
        qDebug().noquote() << QStringLiteral("تعذّر قراءة ملف التفضيلات: ") + problem
                + QStringLiteral(" — نُقل إلى ") + aside;
    } else {
        _writable = false;
        qDebug().noquote() << QStringLiteral("تعذّر قراءة ملف التفضيلات: ") + problem
                + QStringLiteral(" — ولم يمكن نقله، فلن يُكتب فوقه");
    }
}

bool PreferenceStore::contains(const QString &key) const
{
    return _values.contains(key);
}

QStringList PreferenceStore::keys() const
{
    return _values.keys();
}

std::optional<QString> PreferenceStore::getString(const QString &key) const
{
    const auto it = _values.constFind(key);
    if (it == _values.cend() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

std::optional<QStringList> PreferenceStore::getStringList(const QString &key) const
{
    const auto it = _values.constFind(key);
    if (it == _values.cend() || it->typeId() != QMetaType::QStringList)
        return std::nullopt;
    return it->toStringList();
}

std::optional<bool> PreferenceStore::getBool(const QString &key) const
{
    const auto it = _values.constFind(key);
    if (it == _values.cend() || it->typeId() != QMetaType::Bool)
        return std::nullopt;
    return it->toBool();
}

std::optional<qint64> PreferenceStore::getInt(const QString &key) const
{
    const auto it = _values.constFind(key);
    if (it == _values.cend() || it->typeId() != QMetaType::LongLong)
        return std::nullopt;
    return it->toLongLong();
}

std::optional<double> PreferenceStore::getDouble(const QString &key) const
{
    const auto it = _values.constFind(key);
    if (it == _values.cend())
        return std::nullopt;
    if (it->typeId() == QMetaType::Double || it->typeId() == QMetaType::LongLong)
        return it->toDouble();
    return std::nullopt;
}

void PreferenceStore::setString(const QString &key, const QString &value)
{
    _set(key, value);
}
void PreferenceStore::setStringList(const QString &key, const QStringList &value)
{
    _set(key, value);
}
void PreferenceStore::setBool(const QString &key, bool value)
{
    _set(key, value);
}
void PreferenceStore::setInt(const QString &key, qint64 value)
{
    _set(key, value);
}
void PreferenceStore::setDouble(const QString &key, double value)
{
    _set(key, value);
}

void PreferenceStore::remove(const QString &key)
{
    if (_values.remove(key) == 0)
        return;
    _changed();
}

void PreferenceStore::_set(const QString &key, const QVariant &value)
{
    _values.insert(key, value);
    _changed();
}

void PreferenceStore::_changed()
{
    if (_batchDepth > 0)
        _batchChanged = true;
    else
        _scheduleWrite();
}

PreferenceStore::Batch::Batch(PreferenceStore *store)
    : _store(store)
{
    ++_store->_batchDepth;
}

PreferenceStore::Batch::~Batch()
{
    if (--_store->_batchDepth == 0 && std::exchange(_store->_batchChanged, false))
        _store->_scheduleWrite();
}

void PreferenceStore::setHandOverObserver(std::function<void(const QVariantMap &)> observer)
{
    _handOverObserver = std::move(observer);
}

void PreferenceStore::_scheduleWrite()
{
    {
        // The copy is cheap: the map and its values are implicitly shared.
        std::lock_guard lock(_mutex);
        ++_requested;
        // A store that may not write hands nothing over: the writer only
        // ever writes what it was handed.
        if (!_writable)
            return;
        _pending = _values;
        _handed = _requested;
    }
    if (_handOverObserver)
        _handOverObserver(_values);
    _wake.notify_one();
}

bool PreferenceStore::flush()
{
    std::unique_lock lock(_mutex);
    const quint64 target = _requested;
    if (_written >= target)
        return true;
    if (!_writable)
        return false;
    // A write that waits for its next try goes now: this is the last
    // chance before a quit. A try already under way may hold older values,
    // or fail on a disk mended since: only one begun after this call counts.
    _tryNow = true;
    const quint64 firstTry = _triesStarted + 1;
    _wake.notify_one();
    _done.wait(
        lock, [this, target, firstTry] { return _written >= target || _triesDone >= firstTry; });
    return _written >= target;
}

void PreferenceStore::retryNow()
{
    {
        std::lock_guard lock(_mutex);
        if (!_failing)
            return;
        _tryNow = true;
    }
    _wake.notify_one();
}

bool PreferenceStore::hasUnsavedChanges() const
{
    std::lock_guard lock(_mutex);
    return _written < _requested;
}

int PreferenceStore::fileWrites() const
{
    std::lock_guard lock(_mutex);
    return _fileWrites;
}

int PreferenceStore::failedWrites() const
{
    std::lock_guard lock(_mutex);
    return _failedWrites;
}

bool PreferenceStore::saveFailing() const
{
    std::lock_guard lock(_mutex);
    return _failing;
}

QString PreferenceStore::saveError() const
{
    std::lock_guard lock(_mutex);
    return _error;
}

void PreferenceStore::setRetryDelays(
    std::chrono::milliseconds first, std::chrono::milliseconds maxDelay)
{
    std::lock_guard lock(_mutex);
    _firstDelay = first;
    _maxDelay = std::max(first, maxDelay);
    _delay = first;
}

void PreferenceStore::_writerLoop()
{
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(_mutex);
    for (;;) {
        // Only a snapshot handed over is written, whatever woke us (a
        // change, flush, a spurious wake-up) and however late this thread
        // came to run: a store that may not write never hands one over.
        const bool work = _writable && _handed > _written;
        if (_stopping && !(work && _tryNow))
            return;
        // After a failure the next try waits for its turn (or for flush or
        // retryNow): new writes meanwhile only replace the snapshot, so a
        // broken disk is not hammered on every tap.
        if (!work || (_failing && !_tryNow && Clock::now() < _nextTry)) {
            ++_idleTurns;
            _idle.notify_all();
            if (work)
                _wake.wait_until(lock, _nextTry);
            else
                _wake.wait(lock);
            continue;
        }
        // Everything handed over until now goes into this one write; writes
        // asked for while it runs are coalesced into the next.
        const QVariantMap snapshot = _pending;
        const quint64 target = _handed;
        _tryNow = false;
        ++_triesStarted;
        lock.unlock();
        QString error;
        const bool ok = _writeFile(snapshot, &error);
        lock.lock();
        ++_triesDone;
        const bool wasFailing = _failing;
        const QString oldError = _error;
        if (ok) {
            ++_fileWrites;
            _written = target;
            _failing = false;
            _error.clear();
            _delay = _firstDelay;
        } else {
            ++_failedWrites;
            if (wasFailing)
                _delay = std::min(_delay * 2, _maxDelay);
            _failing = true;
            _error = error;
            _nextTry = Clock::now() + _delay;
        }
        _done.notify_all();
        if (wasFailing != _failing || oldError != _error) {
            // Told on the store's own thread, where QML and the views read it.
            QMetaObject::invokeMethod(
                this, &PreferenceStore::writeStateChanged, Qt::QueuedConnection);
        }
    }
}

bool PreferenceStore::_writeFile(const QVariantMap &snapshot, QString *error)
{
    Json root = Json::object();
    for (auto it = snapshot.begin(); it != snapshot.end(); ++it)
        root[it.key().toStdString()] = toJson(it.value());
    const std::string bytes = json::dump(root);

    QSaveFile file(filePath());
    // Unbuffered: buffered bytes are written at commit, and Qt 6.4's commit
    // misses a failure there (a full disk) and renames an empty file over
    // the good one. Written straight through, the failure is seen.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())
        || !file.commit()) {
        *error = file.errorString();
        qWarning().noquote() << "could not write" << filePath() << ':' << *error;
        return false;
    }
    return true;
}
