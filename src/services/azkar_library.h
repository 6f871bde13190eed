#pragma once

#include "models/azkar_section.h"
#include "models/zikr.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class PreferenceStore;

// A favourite zikr together with the section that holds it. Made on demand.
struct FavoriteEntry
{
    Q_GADGET
    QML_VALUE_TYPE(favoriteEntry)
    Q_PROPERTY(Zikr zikr MEMBER zikr CONSTANT)
    Q_PROPERTY(AzkarSection section MEMBER section CONSTANT)

public:
    Zikr zikr;
    AzkarSection section;
    friend bool operator==(const FavoriteEntry &, const FavoriteEntry &) = default;
};

// The one owner of all content: built-in and user sections, their display
// order and the favourites. Loads and repairs at construction; afterwards
// every change updates memory, emits changed() once, then writes.
class AzkarLibrary final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start and reached through AppScope")
    Q_PROPERTY(QVariantList sections READ sectionsVariant NOTIFY changed)
    Q_PROPERTY(QStringList favoriteIds READ favoriteIds NOTIFY changed)

public:
    // Microseconds since the epoch; injectable so tests can pick new types.
    using MicrosClock = std::function<qint64()>;

    static constexpr const char *kUserSectionsKey = "userSections";
    static constexpr const char *kSectionsOrderKey = "sectionsOrder";
    static constexpr const char *kFavoritesKey = "favorites";

    explicit AzkarLibrary(PreferenceStore *prefs, QObject *parent = nullptr);
    AzkarLibrary(
        PreferenceStore *prefs, const Json &builtIn, MicrosClock clock, QObject *parent = nullptr);

    // Queries
    [[nodiscard]] QList<AzkarSection> sections() const { return _sections; }
    [[nodiscard]] std::optional<AzkarSection> sectionByType(const QString &type) const;
    [[nodiscard]] std::optional<AzkarSection> sectionOfZikr(const QString &id) const;
    [[nodiscard]] QStringList favoriteIds() const { return _favorites; }
    [[nodiscard]] QList<FavoriteEntry> favorites() const;
    Q_INVOKABLE [[nodiscard]] bool isFavorite(const QString &id) const;

    // Changes
    Q_INVOKABLE bool toggleFavorite(const QString &id);
    Q_INVOKABLE void insertFavorite(int index, const QString &id);
    Q_INVOKABLE void removeFavorite(const QString &id);
    Q_INVOKABLE void moveFavorite(int oldIndex, int newIndex);
    Q_INVOKABLE void moveSection(int oldIndex, int newIndex);
    void saveSection(const AzkarSection &section);
    Q_INVOKABLE void deleteSection(const QString &type);
    Q_INVOKABLE [[nodiscard]] QString newSectionType() const;

    // Unique, non-empty ids for a section's azkar; existing unique ids stay.
    // A fresh id is never one of `retired` (the ids of azkar an edit removed,
    // whose favourite mark and today's count must not pass to a new zikr).
    static QList<Zikr> assignIds(
        const QString &type, const QList<Zikr> &azkar, const QSet<QString> &retired = {});

    // QML conveniences
    Q_INVOKABLE [[nodiscard]] QVariant sectionByTypeVariant(const QString &type) const;
    Q_INVOKABLE [[nodiscard]] QVariant sectionOfZikrVariant(const QString &id) const;

    // What other devices changed, merged: sections by type (their stored
    // JSON text, or nothing for a deleted one), the order when one is known,
    // and favourites by zikr id (true: marked). Built-in sections are never
    // replaced nor deleted; what is not named here stays as it is. Emits
    // changed() and saves when anything differs; none of the signals below.
    void applyMerged(const QMap<QString, std::optional<QString>> &sections,
        const std::optional<QStringList> &order, const QMap<QString, bool> &favorites,
        const QStringList &favoriteOrder);
    // The stored JSON text of a user section (empty for none or a built-in).
    [[nodiscard]] QString storedSectionText(const QString &type) const;

signals:
    void changed();
    // What the user did, for the sync service (not sent for applyMerged).
    void sectionSaved(const QString &type);
    void sectionDeleted(const QString &type);
    void sectionsMoved();
    void favoriteChanged(const QString &id, bool favorite);
    void favoritesMoved();

private:
    struct Location
    {
        int section = -1;
        int zikr = -1;
    };

    void _load(const Json &builtIn);
    void _rebuildIndex();
    QStringList _migrateFavorites(const QStringList &stored);
    void _pruneFavorites();
    void _saveFavorites();
    void _saveOrder();
    void _saveSections();
    [[nodiscard]] QString _uniqueType(const QSet<QString> &taken) const;
    [[nodiscard]] const Zikr &_zikrAt(const Location &at) const;
    [[nodiscard]] QVariantList sectionsVariant() const;
    // A section's stored text: what was stored or merged for it, else what
    // toMap writes (kept for the next time).
    [[nodiscard]] QString _textOf(const AzkarSection &section) const;

    PreferenceStore *_prefs;
    MicrosClock _clock;
    QList<AzkarSection> _sections;
    QStringList _favorites;
    // id -> where the zikr is; _byIdOrder keeps the ids in first-seen
    // display order (a later duplicate replaces the value, not the place).
    QHash<QString, Location> _byId;
    QStringList _byIdOrder;
    // The stored JSON text of each user section by type, so that a save
    // encodes only the section that changed, not all of them. Filled as the
    // texts are first needed (_textOf).
    mutable QHash<QString, QString> _storedText;
};
