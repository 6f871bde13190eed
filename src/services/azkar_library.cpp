#include "services/azkar_library.h"

#include "data/default_sections.h"
#include "storage/preference_store.h"

#include <QDateTime>
#include <QDebug>
#include <QSet>

#include <algorithm>

namespace {

qint64 systemMicros()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000;
}

const QString kCustomPrefix = QStringLiteral("custom_");

QString smallestFreeType(qint64 n, const QSet<QString> &taken)
{
    for (;; ++n) {
        const QString candidate = kCustomPrefix + QString::number(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

} // namespace

AzkarLibrary::AzkarLibrary(PreferenceStore *prefs, QObject *parent)
    : AzkarLibrary(prefs, defaultAzkarSections(), systemMicros, parent)
{ }

AzkarLibrary::AzkarLibrary(
    PreferenceStore *prefs, const Json &builtIn, MicrosClock clock, QObject *parent)
    : QObject(parent)
    , _prefs(prefs)
    , _clock(std::move(clock))
{
    _load(builtIn);
}

// ---- loading ---------------------------------------------------------------

void AzkarLibrary::_load(const Json &builtIn)
{
    QSet<QString> taken;
    QList<AzkarSection> all;
    int builtInCount = 0;

    if (builtIn.is_array()) {
        for (const Json &map : builtIn) {
            try {
                AzkarSection section = AzkarSection::fromMap(map);
                taken.insert(section.type());
                all.append(std::move(section));
                ++builtInCount;
            } catch (const SectionReadError &e) {
                qWarning().noquote() << "built-in section unreadable:" << e.what();
            }
        }
    }

    bool repaired = false;
    const QStringList stored
        = _prefs->getStringList(QString::fromLatin1(kUserSectionsKey)).value_or(QStringList());
    for (const QString &text : stored) {
        QString error;
        const auto parsed = json::parse(text, &error);
        std::optional<AzkarSection> section;
        if (!parsed) {
            // error already says what the decoder found
        } else if (!parsed->is_object()) {
            error = QStringLiteral("not a JSON object");
        } else {
            try {
                section = AzkarSection::fromMap(*parsed);
            } catch (const SectionReadError &e) {
                error = QString::fromUtf8(e.what());
            }
        }
        if (!section) {
            qDebug().noquote() << QStringLiteral("تعذّر قراءة قسم محفوظ: ") + error;
            continue;
        }

        bool repairedThis = false;
        if (section->isImmutable()) {
            section = section->copyWith({ .isImmutable = false });
            repairedThis = true;
        }
        if (taken.contains(section->type())) {
            const QString type = _uniqueType(taken);
            QList<Zikr> azkar;
            azkar.reserve(section->azkar().size());
            int j = 0;
            for (const Zikr &z : section->azkar())
                azkar.append(z.withId(type + u'#' + QString::number(j++)));
            section = section->copyWith({ .type = type, .isImmutable = false, .azkar = azkar });
            repairedThis = true;
        }
        repaired = repaired || repairedThis;
        taken.insert(section->type());
        // The text a later write reuses is what toMap writes (an older or
        // hand-made form, a count as text or missing ids, is written in the
        // stored form the next time); it is worked out at the first write or
        // merge that needs it, not here, where every start would pay for it.
        all.append(*section);
    }

    QStringList order
        = _prefs->getStringList(QString::fromLatin1(kSectionsOrderKey)).value_or(QStringList());
    if (!order.isEmpty()) {
        // A built-in section that the stored order does not know (one that
        // came with an update) takes its place right after the built-in
        // section before it in the table, if that one is listed: the user's
        // order stays as it was, and the new section comes where it belongs
        // in the day. Nothing is written until the user moves a section.
        for (int i = 1; i < builtInCount; ++i) {
            const QString &type = all.at(i).type();
            const qsizetype previous = order.indexOf(all.at(i - 1).type());
            if (previous >= 0 && !order.contains(type))
                order.insert(previous + 1, type);
        }
        QHash<QString, int> rank;
        for (int i = int(order.size()) - 1; i >= 0; --i)
            rank.insert(order.at(i), i); // the first listing of a type wins
        const int unlisted = int(order.size());
        std::stable_sort(all.begin(), all.end(), [&](const AzkarSection &a, const AzkarSection &b) {
            return rank.value(a.type(), unlisted) < rank.value(b.type(), unlisted);
        });
    }
    _sections = all;
    _rebuildIndex();

    _favorites = _migrateFavorites(
        _prefs->getStringList(QString::fromLatin1(kFavoritesKey)).value_or(QStringList()));

    if (repaired)
        _saveSections();
}

void AzkarLibrary::_rebuildIndex()
{
    _byId.clear();
    _byIdOrder.clear();
    for (int s = 0; s < _sections.size(); ++s) {
        const QList<Zikr> &azkar = _sections.at(s).azkar();
        for (int z = 0; z < azkar.size(); ++z) {
            const QString &id = azkar.at(z).id();
            auto it = _byId.find(id);
            if (it == _byId.end()) {
                _byId.insert(id, { s, z });
                _byIdOrder.append(id);
            } else {
                *it = { s, z };
            }
        }
    }
}

const Zikr &AzkarLibrary::_zikrAt(const Location &at) const
{
    return _sections.at(at.section).azkar().at(at.zikr);
}

QStringList AzkarLibrary::_migrateFavorites(const QStringList &stored)
{
    QStringList result;
    bool changed = false;
    for (const QString &entry : stored) {
        if (_byId.contains(entry)) {
            if (!result.contains(entry))
                result.append(entry);
            continue;
        }
        // An older version stored the texts of the azkar, not their ids.
        changed = true;
        const QString wanted = entry.trimmed();
        for (const QString &id : std::as_const(_byIdOrder)) {
            if (_zikrAt(_byId.value(id)).text().trimmed() == wanted) {
                if (!result.contains(id))
                    result.append(id);
                break;
            }
        }
    }
    if (changed)
        _prefs->setStringList(QString::fromLatin1(kFavoritesKey), result);
    return result;
}

void AzkarLibrary::_pruneFavorites()
{
    const qsizetype before = _favorites.size();
    _favorites.removeIf([this](const QString &id) { return !_byId.contains(id); });
    if (_favorites.size() != before)
        _saveFavorites();
}

// ---- writing ---------------------------------------------------------------

void AzkarLibrary::_saveFavorites()
{
    _prefs->setStringList(QString::fromLatin1(kFavoritesKey), _favorites);
}

void AzkarLibrary::_saveOrder()
{
    QStringList types;
    types.reserve(_sections.size());
    for (const AzkarSection &s : std::as_const(_sections))
        types.append(s.type());
    _prefs->setStringList(QString::fromLatin1(kSectionsOrderKey), types);
}

void AzkarLibrary::_saveSections()
{
    QStringList texts;
    QHash<QString, QString> stored;
    for (const AzkarSection &s : std::as_const(_sections)) {
        if (s.isImmutable())
            continue;
        const QString text = _textOf(s);
        stored.insert(s.type(), text);
        texts.append(text);
    }
    _storedText = stored;
    _prefs->setStringList(QString::fromLatin1(kUserSectionsKey), texts);
}

// ---- queries ---------------------------------------------------------------

std::optional<AzkarSection> AzkarLibrary::sectionByType(const QString &type) const
{
    for (const AzkarSection &s : _sections) {
        if (s.type() == type)
            return s;
    }
    return std::nullopt;
}

std::optional<AzkarSection> AzkarLibrary::sectionOfZikr(const QString &id) const
{
    const auto it = _byId.constFind(id);
    if (it == _byId.cend())
        return std::nullopt;
    return _sections.at(it->section);
}

QList<FavoriteEntry> AzkarLibrary::favorites() const
{
    QList<FavoriteEntry> entries;
    entries.reserve(_favorites.size());
    for (const QString &id : _favorites) {
        const auto it = _byId.constFind(id);
        if (it != _byId.cend())
            entries.append({ _zikrAt(*it), _sections.at(it->section) });
    }
    return entries;
}

bool AzkarLibrary::isFavorite(const QString &id) const
{
    return _favorites.contains(id);
}

QVariant AzkarLibrary::sectionByTypeVariant(const QString &type) const
{
    const auto s = sectionByType(type);
    return s ? QVariant::fromValue(*s) : QVariant();
}

QVariant AzkarLibrary::sectionOfZikrVariant(const QString &id) const
{
    const auto s = sectionOfZikr(id);
    return s ? QVariant::fromValue(*s) : QVariant();
}

QVariantList AzkarLibrary::sectionsVariant() const
{
    QVariantList list;
    list.reserve(_sections.size());
    for (const AzkarSection &s : _sections)
        list.append(QVariant::fromValue(s));
    return list;
}

// ---- changes ---------------------------------------------------------------

bool AzkarLibrary::toggleFavorite(const QString &id)
{
    const bool nowFavorite = !_favorites.contains(id);
    if (nowFavorite)
        _favorites.append(id);
    else
        _favorites.removeAll(id);
    emit changed();
    _saveFavorites();
    emit favoriteChanged(id, nowFavorite);
    return nowFavorite;
}

void AzkarLibrary::insertFavorite(int index, const QString &id)
{
    if (_favorites.contains(id))
        return;
    _favorites.insert(std::clamp<qsizetype>(index, 0, _favorites.size()), id);
    emit changed();
    _saveFavorites();
    emit favoriteChanged(id, true);
    emit favoritesMoved();
}

void AzkarLibrary::removeFavorite(const QString &id)
{
    if (_favorites.removeAll(id) == 0)
        return;
    emit changed();
    _saveFavorites();
    emit favoriteChanged(id, false);
}

void AzkarLibrary::moveFavorite(int oldIndex, int newIndex)
{
    if (oldIndex == newIndex)
        return;
    QStringList ids;
    for (const FavoriteEntry &e : favorites())
        ids.append(e.zikr.id());
    if (oldIndex < 0 || oldIndex >= ids.size())
        return;
    const QString moved = ids.takeAt(oldIndex);
    ids.insert(std::clamp<qsizetype>(newIndex, 0, ids.size()), moved);
    _favorites = ids;
    emit changed();
    _saveFavorites();
    emit favoritesMoved();
}

void AzkarLibrary::moveSection(int oldIndex, int newIndex)
{
    if (oldIndex == newIndex || oldIndex < 0 || oldIndex >= _sections.size())
        return;
    const AzkarSection moved = _sections.takeAt(oldIndex);
    _sections.insert(std::clamp<qsizetype>(newIndex, 0, _sections.size()), moved);
    _rebuildIndex();
    emit changed();
    _saveOrder();
    emit sectionsMoved();
}

void AzkarLibrary::saveSection(const AzkarSection &section)
{
    QSet<QString> retired;
    if (const auto old = sectionByType(section.type()); old) {
        for (const Zikr &z : old->azkar())
            retired.insert(z.id());
    }
    const AzkarSection fresh = section.copyWith(
        { .isImmutable = false, .azkar = assignIds(section.type(), section.azkar(), retired) });

    const auto found = std::find_if(_sections.begin(), _sections.end(),
        [&](const AzkarSection &s) { return s.type() == fresh.type(); });
    if (found == _sections.end())
        _sections.append(fresh);
    else if (found->isImmutable())
        return;
    else
        *found = fresh;
    _storedText.remove(fresh.type());

    _rebuildIndex();
    _pruneFavorites();
    emit changed();
    _saveSections();
    _saveOrder();
    emit sectionSaved(fresh.type());
}

void AzkarLibrary::deleteSection(const QString &type)
{
    const auto found = std::find_if(_sections.begin(), _sections.end(),
        [&](const AzkarSection &s) { return s.type() == type && !s.isImmutable(); });
    if (found == _sections.end())
        return;
    _sections.erase(found);
    _rebuildIndex();
    _pruneFavorites();
    emit changed();
    _saveSections();
    _saveOrder();
    emit sectionDeleted(type);
}

QString AzkarLibrary::storedSectionText(const QString &type) const
{
    const auto s = sectionByType(type);
    if (!s || s->isImmutable())
        return {};
    return _textOf(*s);
}

QString AzkarLibrary::_textOf(const AzkarSection &section) const
{
    auto it = _storedText.constFind(section.type());
    if (it == _storedText.cend())
        it = _storedText.insert(section.type(), json::dumpString(section.toMap()));
    return *it;
}

void AzkarLibrary::applyMerged(const QMap<QString, std::optional<QString>> &sections,
    const std::optional<QStringList> &order, const QMap<QString, bool> &favorites,
    const QStringList &favoriteOrder)
{
    bool sectionsChanged = false;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        const auto found = std::find_if(_sections.begin(), _sections.end(),
            [&](const AzkarSection &s) { return s.type() == it.key(); });
        if (found != _sections.end() && found->isImmutable())
            continue;
        if (!it.value()) {
            if (found != _sections.end()) {
                _sections.erase(found);
                _storedText.remove(it.key());
                sectionsChanged = true;
            }
            continue;
        }
        if (found != _sections.end() && storedSectionText(it.key()) == *it.value())
            continue;
        QString error;
        const auto parsed = json::parse(*it.value(), &error);
        std::optional<AzkarSection> section;
        try {
            if (parsed && parsed->is_object())
                section = AzkarSection::fromMap(*parsed);
        } catch (const SectionReadError &e) {
            error = QString::fromUtf8(e.what());
        }
        // A section another device stored that we cannot read, or that
        // claims another type than its key, is left out; ours stays.
        if (!section || section->type() != it.key()) {
            qDebug().noquote() << QStringLiteral("تعذّر قراءة قسم من جهاز آخر: ") + error;
            continue;
        }
        const AzkarSection fresh = section->copyWith({ .isImmutable = false });
        if (found != _sections.end())
            *found = fresh;
        else
            _sections.append(fresh);
        _storedText.insert(it.key(), *it.value());
        sectionsChanged = true;
    }

    bool orderChanged = false;
    if (order) {
        QHash<QString, int> rank;
        for (int i = int(order->size()) - 1; i >= 0; --i)
            rank.insert(order->at(i), i);
        // Sections the order does not name keep their place after the named.
        QList<AzkarSection> sorted = _sections;
        const int unlisted = int(order->size());
        std::stable_sort(
            sorted.begin(), sorted.end(), [&](const AzkarSection &a, const AzkarSection &b) {
                return rank.value(a.type(), unlisted) < rank.value(b.type(), unlisted);
            });
        for (qsizetype i = 0; i < sorted.size() && !orderChanged; ++i)
            orderChanged = sorted.at(i).type() != _sections.at(i).type();
        _sections = sorted;
    }
    if (sectionsChanged || orderChanged)
        _rebuildIndex();

    QStringList favs = _favorites;
    for (auto it = favorites.cbegin(); it != favorites.cend(); ++it) {
        if (it.value() && !favs.contains(it.key()))
            favs.append(it.key());
        else if (!it.value())
            favs.removeAll(it.key());
    }
    if (!favoriteOrder.isEmpty()) {
        QStringList ordered;
        for (const QString &id : favoriteOrder) {
            if (favs.contains(id) && !ordered.contains(id))
                ordered.append(id);
        }
        for (const QString &id : std::as_const(favs)) {
            if (!ordered.contains(id))
                ordered.append(id);
        }
        favs = ordered;
    }
    const bool favoritesChanged = favs != _favorites;
    _favorites = favs;

    if (!sectionsChanged && !orderChanged && !favoritesChanged)
        return;
    emit changed();
    if (sectionsChanged)
        _saveSections();
    if (sectionsChanged || orderChanged)
        _saveOrder();
    if (favoritesChanged)
        _saveFavorites();
}

QString AzkarLibrary::newSectionType() const
{
    QSet<QString> taken;
    for (const AzkarSection &s : _sections)
        taken.insert(s.type());
    return _uniqueType(taken);
}

QString AzkarLibrary::_uniqueType(const QSet<QString> &taken) const
{
    return smallestFreeType(_clock(), taken);
}

QList<Zikr> AzkarLibrary::assignIds(
    const QString &type, const QList<Zikr> &azkar, const QSet<QString> &retired)
{
    QSet<QString> used = retired;
    for (const Zikr &z : azkar) {
        if (!z.id().isEmpty())
            used.insert(z.id());
    }
    int counter = 0;
    auto nextFresh = [&] {
        QString candidate = type + u'#' + QString::number(counter);
        while (used.contains(candidate))
            candidate = type + u'#' + QString::number(++counter);
        used.insert(candidate);
        return candidate;
    };

    QList<Zikr> result;
    result.reserve(azkar.size());
    QSet<QString> seen;
    for (const Zikr &z : azkar) {
        if (z.id().isEmpty() || seen.contains(z.id())) {
            result.append(z.withId(nextFresh()));
        } else {
            seen.insert(z.id());
            result.append(z);
        }
    }
    return result;
}
