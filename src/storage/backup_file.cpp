/*
 * Reads, checks and writes the single-file JSON backup. parse checks in a fixed order: size, JSON
 * syntax, format tag, version, the optional text fields, sections, the string lists, then
 * settings. The first failure returns a Result built by refuse, with a status, a user message and
 * a log detail. readFile reads at most one byte past the cap and hands the bytes to parse.
 * fromStore gathers a Backup from a PreferenceStore, and serialize and writeFile turn it into a
 * file. isSettingKey, used on both paths, decides which store keys travel as settings.
 */
#include "storage/backup_file.h"

#include "core/capped_read.h"
#include "models/json.h"
#include "storage/preference_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>

namespace {

// Keys that are not settings: content, the day's progress, the history and
// where the window sat on this computer's screen.
bool isOtherKey(const QString &key)
{
    // Built once on first call. Together with the "window" prefix it keeps content, progress,
    // history and the window's stored geometry out of the settings.
    static const QStringList keys { QStringLiteral("userSections"), QStringLiteral("sectionsOrder"),
        QStringLiteral("favorites"), QStringLiteral("progressDay"),
        QStringLiteral("progressCounts"), QStringLiteral("history"),
        QStringLiteral("historySections") };
    return keys.contains(key) || key.startsWith(QLatin1String("window"));
}

struct Refusal
{
    BackupFile::Status status;
    QString message;
    QString detail;
};

// The Backup in the returned Result stays default-constructed; callers go by status only.
BackupFile::Result refuse(const Refusal &why)
{
    BackupFile::Result r;
    r.status = why.status;
    r.message = why.message;
    r.detail = why.detail;
    return r;
}

// A list of strings under key, or a refusal; absent means empty.
bool readStrings(const Json &root, const char *key, QStringList *out, QString *detail)
{
    // An absent key succeeds and leaves out untouched. On the first non-string entry it stops, and
    // out may already hold earlier entries, but parse then discards the whole result.
    const auto it = root.find(key);
    if (it == root.end())
        return true;
    if (!it->is_array()) {
        *detail = QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key));
        return false;
    }
    for (const Json &e : *it) {
        if (!e.is_string()) {
            *detail = QStringLiteral("\"%1\" holds something that is not a text")
                          .arg(QLatin1String(key));
            return false;
        }
        out->append(QString::fromStdString(e.get<std::string>()));
    }
    return true;
}

Json toJson(const QStringList &list)
{
    Json a = Json::array();
    for (const QString &s : list)
        a.push_back(s.toStdString());
    return a;
}

} // namespace

QString BackupFile::notBackupMessage()
{
    return QStringLiteral("هذا الملف ليس نسخة احتياطية من تازورا.");
}

QString BackupFile::damagedMessage()
{
    return QStringLiteral("ملف النسخة الاحتياطية تالف أو ناقص، ولم يتغيّر شيء.");
}

QString BackupFile::newerMessage()
{
    return QStringLiteral("هذه النسخة الاحتياطية من إصدار أحدث من التطبيق، حدّث التطبيق أولًا.");
}

QString BackupFile::tooBigMessage()
{
    return QStringLiteral("الملف أكبر من أن يكون نسخة احتياطية من تازورا.");
}

QString BackupFile::unreadableMessage()
{
    return QStringLiteral("تعذّر قراءة ملف النسخة الاحتياطية.");
}

BackupFile::Result BackupFile::parse(const QByteArray &bytes)
{
    // readFile reads up to kMaxBytes + 1, so an oversized file is caught here without being
    // parsed.
    if (bytes.size() > kMaxBytes)
        return refuse(
            { Status::Refused, tooBigMessage(), QStringLiteral("over %1 bytes").arg(kMaxBytes) });
    QString error;
    const auto parsed = json::parse(bytes.toStdString(), &error);
    if (!parsed) {
        // A cut-off backup still names its format near the start: that one
        // is ours but damaged; anything else is simply not a backup.
        const bool ours = bytes.left(200).contains(kFormat);
        return refuse({ ours ? Status::Refused : Status::NotBackup,
            ours ? damagedMessage() : notBackupMessage(), error });
    }
    const Json &root = *parsed;
    // find is only meaningful on an object, so a non-object root gets end() and falls into the
    // same refusal.
    const auto format = root.is_object() ? root.find("format") : root.end();
    if (!root.is_object() || format == root.end() || !format->is_string()
        || format->get<std::string>() != kFormat)
        return refuse({ Status::NotBackup, notBackupMessage(),
            QStringLiteral("no \"format\": \"tazora-backup\"") });

    const auto damaged = [](const QString &detail) {
        return refuse({ Status::Refused, damagedMessage(), detail });
    };
    Result result;
    Backup &b = result.backup;
    const auto version = root.find("version");
    // A float such as 1.0 is not a whole number here and is refused.
    if (version == root.end() || !version->is_number_integer())
        return damaged(QStringLiteral("\"version\" is not a whole number"));
    const auto v = version->get<std::int64_t>();
    // The newer check comes first: version 2 gets the newer message, while 0 or -3 is reported as
    // damaged.
    if (v > kVersion)
        return refuse({ Status::Refused, newerMessage(), QStringLiteral("version %1").arg(v) });
    if (v < 1)
        return damaged(QStringLiteral("version %1").arg(v));
    b.version = int(v);
    // These keys may be absent, in which case the empty-string default below applies, but a
    // present non-text value refuses the file.
    for (const char *key : { "appVersion", "createdAt" }) {
        const auto it = root.find(key);
        if (it != root.end() && !it->is_string())
            return damaged(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
    }
    b.appVersion = json::toText(root.value("appVersion", Json("")));
    b.createdAt = json::toText(root.value("createdAt", Json("")));

    // A backup is all or nothing: one bad part refuses the whole file.
    const auto sections = root.find("sections");
    if (sections != root.end()) {
        if (!sections->is_array())
            return damaged(QStringLiteral("\"sections\" is not a list"));
        for (const Json &map : *sections) {
            try {
                // Every section needs an object with a non-empty text "type" before fromMap sees
                // it. The SectionReadError thrown here lands in the same catch as any
                // std::exception from reading, so each of these refuses the file.
                if (!map.is_object() || !map.contains("type") || !map["type"].is_string()
                    || map["type"].get<std::string>().empty())
                    throw SectionReadError("a section without a type");
                b.sections.append(AzkarSection::fromMap(map));
            } catch (const std::exception &e) {
                return damaged(QString::fromUtf8(e.what()));
            }
        }
    }
    QString detail;
    // Short-circuiting stops at the first bad list, so detail names only that one.
    if (!readStrings(root, "sectionsOrder", &b.sectionsOrder, &detail)
        || !readStrings(root, "favorites", &b.favorites, &detail)
        || !readStrings(root, "history", &b.history, &detail)
        || !readStrings(root, "historySections", &b.historySections, &detail))
        return damaged(detail);
    const auto settings = root.find("settings");
    if (settings != root.end()) {
        if (!settings->is_object())
            return damaged(QStringLiteral("\"settings\" is not an object"));
        for (auto it = settings->begin(); it != settings->end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            const Json &value = it.value();
            // An unexpected key refuses the whole file; only the first 40 characters of the key go
            // into the log detail.
            if (!isSettingKey(key))
                return damaged(QStringLiteral("\"%1\" is not a setting").arg(key.left(40)));
            // Integers are kept as qint64, the type PreferenceStore::getInt accepts. Null, lists
            // and objects are not plain values and refuse the file.
            if (value.is_string())
                b.settings.insert(key, QString::fromStdString(value.get<std::string>()));
            else if (value.is_boolean())
                b.settings.insert(key, value.get<bool>());
            else if (value.is_number_integer())
                b.settings.insert(key, qint64(value.get<std::int64_t>()));
            else if (value.is_number_float())
                b.settings.insert(key, value.get<double>());
            else
                return damaged(
                    QStringLiteral("setting \"%1\" is not a plain value").arg(key.left(40)));
        }
    }
    // Ok is set only here, so every early return above keeps a refusal status.
    result.status = Status::Ok;
    return result;
}

BackupFile::Result BackupFile::readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened or read is reported as NotBackup with the unreadable message,
    // not as damaged.
    if (!file.open(QIODevice::ReadOnly))
        return refuse({ Status::NotBackup, unreadableMessage(), file.errorString() });
    // Only as much as we would take, plus one byte to know it was more.
    const QByteArray bytes = readCapped(file, kMaxBytes);
    if (file.error() != QFileDevice::NoError)
        return refuse({ Status::NotBackup, unreadableMessage(), file.errorString() });
    return parse(bytes);
}

QByteArray BackupFile::serialize(const Backup &backup)
{
    Json root = Json::object();
    root["format"] = kFormat;
    // The current kVersion is always written, whatever backup.version holds.
    root["version"] = kVersion;
    root["appVersion"] = backup.appVersion.toStdString();
    root["createdAt"] = backup.createdAt.toStdString();
    Json sections = Json::array();
    for (const AzkarSection &s : backup.sections)
        sections.push_back(s.toMap());
    root["sections"] = sections;
    root["sectionsOrder"] = toJson(backup.sectionsOrder);
    root["favorites"] = toJson(backup.favorites);
    Json settings = Json::object();
    for (auto it = backup.settings.cbegin(); it != backup.settings.cend(); ++it) {
        const QVariant &v = it.value();
        // Int and LongLong both go out as 64-bit integers, which parse reads back as qint64. Any
        // other variant type is left out of the file without error.
        switch (v.typeId()) {
        case QMetaType::QString:
            settings[it.key().toStdString()] = v.toString().toStdString();
            break;
        case QMetaType::Bool:
            settings[it.key().toStdString()] = v.toBool();
            break;
        case QMetaType::LongLong:
        case QMetaType::Int:
            settings[it.key().toStdString()] = std::int64_t(v.toLongLong());
            break;
        case QMetaType::Double:
            settings[it.key().toStdString()] = v.toDouble();
            break;
        default:
            break;
        }
    }
    root["settings"] = settings;
    root["history"] = toJson(backup.history);
    root["historySections"] = toJson(backup.historySections);
    return QByteArray::fromStdString(json::dump(root));
}

Backup BackupFile::fromStore(const PreferenceStore &store)
{
    Backup b;
    b.version = kVersion;
    b.appVersion = QCoreApplication::applicationVersion();
    b.createdAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    // User sections are stored as a list of JSON texts; a text that does not parse, or that
    // fromMap throws on, is skipped rather than failing the backup.
    for (const QString &text :
        store.getStringList(QStringLiteral("userSections")).value_or(QStringList())) {
        const auto map = json::parse(text);
        if (!map)
            continue;
        try {
            b.sections.append(AzkarSection::fromMap(*map));
        } catch (const std::exception &) { }
    }
    b.sectionsOrder = store.getStringList(QStringLiteral("sectionsOrder")).value_or(QStringList());
    b.favorites = store.getStringList(QStringLiteral("favorites")).value_or(QStringList());
    b.history = store.getStringList(QStringLiteral("history")).value_or(QStringList());
    b.historySections
        = store.getStringList(QStringLiteral("historySections")).value_or(QStringList());
    // Types are tried in order string, bool, int, double. getDouble would also accept an integer,
    // but getInt catches those first, so they stay whole numbers. Keys holding lists or maps yield
    // nothing and are not carried.
    for (const QString &key : store.keys()) {
        if (!isSettingKey(key))
            continue;
        if (const auto s = store.getString(key))
            b.settings.insert(key, *s);
        else if (const auto on = store.getBool(key))
            b.settings.insert(key, *on);
        else if (const auto i = store.getInt(key))
            b.settings.insert(key, *i);
        else if (const auto d = store.getDouble(key))
            b.settings.insert(key, *d);
    }
    return b;
}

bool BackupFile::isSettingKey(const QString &key)
{
    // An empty key is never a setting; the "settings" object in parse refuses one.
    return !key.isEmpty() && !isOtherKey(key);
}

QString BackupFile::defaultFileName(const QDate &day)
{
    // Qt::ISODate gives the yyyy-MM-dd form of the day.
    return QStringLiteral("tazora-backup-%1.json").arg(day.toString(Qt::ISODate));
}

bool BackupFile::writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // QSaveFile writes to a temporary file and renames it over path only on commit; when any step
    // fails, commit is never reached and the old file stays.
    QSaveFile out(path);
    // Unbuffered, so that a full disk fails the write instead of committing
    // an empty file.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size()
        || !out.commit()) {
        // error may be null when the caller needs only the boolean result.
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}
