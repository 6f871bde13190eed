#include "services/history_backup.h"

#include "core/capped_read.h"
#include "models/json.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "storage/preference_store.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QSet>
#include <QTemporaryDir>

namespace {

BackupRestore::Loaded refused(const BackupFile::Result &r)
{
    BackupRestore::Loaded loaded;
    loaded.status = r.status;
    loaded.message = r.message;
    loaded.detail = r.detail;
    return loaded;
}

// The section under a new type, its azkar numbered afresh: what the
// library does to a stored section whose type clashes.
AzkarSection retyped(const AzkarSection &section, const QString &type)
{
    QList<Zikr> azkar;
    int j = 0;
    for (const Zikr &z : section.azkar())
        azkar.append(z.withId(type + u'#' + QString::number(j++)));
    return section.copyWith({ .type = type, .isImmutable = false, .azkar = azkar });
}

bool sameContent(const AzkarSection &a, const AzkarSection &b)
{
    if (a.title() != b.title() || a.azkar().size() != b.azkar().size())
        return false;
    for (qsizetype i = 0; i < a.azkar().size(); ++i) {
        const Zikr &x = a.azkar().at(i);
        const Zikr &y = b.azkar().at(i);
        if (x.text() != y.text() || x.count() != y.count() || x.info() != y.info())
            return false;
    }
    return true;
}

// Ids of a section that got a new type, old -> new.
void mapIds(const AzkarSection &from, const AzkarSection &to, QMap<QString, QString> *ids)
{
    for (qsizetype i = 0; i < from.azkar().size() && i < to.azkar().size(); ++i)
        ids->insert(from.azkar().at(i).id(), to.azkar().at(i).id());
}

// The settings of the backup through a settings store of their own, copied
// property by property into the live one, which writes and notifies as
// for any change the user makes.
void restoreSettings(const QVariantMap &values, AppSettings &live)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return;
    {
        Backup only;
        QFile file(dir.filePath(QString::fromLatin1(PreferenceStore::kFileName)));
        if (!file.open(QIODevice::WriteOnly))
            return;
        // The store's own file form: one JSON object of plain values, as
        // the backup writes its "settings".
        only.settings = values;
        const auto parsed = json::parse(BackupFile::serialize(only).toStdString());
        file.write(QByteArray::fromStdString(json::dump(parsed->at("settings"))));
    }
    PreferenceStore store(dir.path(), PreferenceStore::Mode::ReadOnly);
    AppSettings restored(&store);
    const QMetaObject *meta = live.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.isWritable() && !p.isConstant())
            p.write(&live, p.read(&restored));
    }
}

} // namespace

BackupRestore::Loaded BackupRestore::load(const QByteArray &bytes)
{
    const BackupFile::Result read = BackupFile::parse(bytes);
    if (read.status != BackupFile::Status::Ok)
        return refused(read);
    Loaded loaded;
    loaded.contents.backup = read.backup;
    QString error;
    const auto history
        = HistoryStore::parseAll(read.backup.history, read.backup.historySections, &error);
    if (!history)
        return refused({ BackupFile::Status::Refused, BackupFile::damagedMessage(), error, {} });
    loaded.contents.days = history->days;
    loaded.contents.titles = history->titles;
    loaded.status = BackupFile::Status::Ok;
    return loaded;
}

BackupRestore::Loaded BackupRestore::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused({ BackupFile::Status::NotBackup, BackupFile::unreadableMessage(),
            file.errorString(), {} });
    const QByteArray bytes = readCapped(file, BackupFile::kMaxBytes);
    if (file.error() != QFileDevice::NoError)
        return refused({ BackupFile::Status::NotBackup, BackupFile::unreadableMessage(),
            file.errorString(), {} });
    return load(bytes);
}

QByteArray BackupRestore::exportBytes(const PreferenceStore &prefs)
{
    return BackupFile::serialize(BackupFile::fromStore(prefs));
}

QString BackupRestore::keptCopyPath(const PreferenceStore &prefs)
{
    const QString stamp
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString path = QDir(prefs.directory())
                       .filePath(QStringLiteral("tazora-before-restore-%1.json").arg(stamp));
    for (int n = 2; QFile::exists(path); ++n)
        path = QDir(prefs.directory())
                   .filePath(QStringLiteral("tazora-before-restore-%1-%2.json").arg(stamp).arg(n));
    return path;
}

BackupRestore::Applied BackupRestore::apply(const Contents &contents, Mode mode,
    PreferenceStore &prefs, AppSettings &settings, AzkarLibrary &library, HistoryStore &history)
{
    Applied result;
    const Backup &b = contents.backup;
    if (mode == Mode::Replace) {
        // What is replaced is kept first; without that copy nothing changes.
        result.keptCopy = keptCopyPath(prefs);
        QString error;
        if (!BackupFile::writeFile(result.keptCopy, exportBytes(prefs), &error)) {
            qWarning().noquote() << "cannot keep a copy in" << result.keptCopy << ':' << error;
            result.message = QStringLiteral("تعذّر حفظ نسخة من بياناتك الحالية، فلم يتغيّر شيء.");
            result.keptCopy.clear();
            return result;
        }
        for (const AzkarSection &s : library.sections()) {
            if (!s.isImmutable())
                library.deleteSection(s.type());
        }
        for (const QString &id : library.favoriteIds())
            library.removeFavorite(id);
    }

    // Sections: a type that is taken gets a new one, as the library gives a
    // stored section whose type clashes; a section that is already here
    // as it is (the same backup restored twice) is not added again.
    QMap<QString, QString> types;
    QMap<QString, QString> ids;
    for (const AzkarSection &s : b.sections) {
        const auto here = library.sectionByType(s.type());
        if (here && !here->isImmutable() && sameContent(*here, s)) {
            types.insert(s.type(), s.type());
            continue;
        }
        AzkarSection section = s.copyWith({ .isImmutable = false });
        if (here) {
            section = retyped(s, library.newSectionType());
            mapIds(s, section, &ids);
        }
        types.insert(s.type(), section.type());
        library.saveSection(section);
    }

    if (mode == Mode::Replace) {
        // The backup's order; sections it does not name keep theirs after.
        QStringList order;
        for (const QString &type : b.sectionsOrder)
            order.append(types.value(type, type));
        int target = 0;
        for (const QString &type : order) {
            const QList<AzkarSection> now = library.sections();
            for (qsizetype i = target; i < now.size(); ++i) {
                if (now.at(i).type() == type) {
                    library.moveSection(int(i), target++);
                    break;
                }
            }
        }
    }

    for (const QString &stored : b.favorites) {
        const QString id = ids.value(stored, stored);
        if (library.sectionOfZikr(id) && !library.isFavorite(id))
            library.toggleFavorite(id);
    }

    // History keeps the types it was recorded under, renamed with the
    // sections they belong to.
    QMap<QDate, DayRecord> days;
    for (auto it = contents.days.cbegin(); it != contents.days.cend(); ++it) {
        DayRecord record = it.value();
        for (SectionDay &s : record)
            s.type = types.value(s.type, s.type);
        days.insert(it.key(), record);
    }
    QMap<QString, QString> titles;
    for (auto it = contents.titles.cbegin(); it != contents.titles.cend(); ++it)
        titles.insert(types.value(it.key(), it.key()), it.value());

    if (mode == Mode::Replace) {
        history.replaceAll(days, titles);
        restoreSettings(b.settings, settings);
        result.message = QStringLiteral("حلّت النسخة الاحتياطية محلّ بياناتك.");
    } else {
        history.merge(days, titles);
        result.message = QStringLiteral("دُمجت النسخة الاحتياطية مع بياناتك.");
    }
    result.ok = true;
    return result;
}
