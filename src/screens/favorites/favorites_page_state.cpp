/*
 * FavoritesModel mirrors the library's favourites list, keyed by zikr id, and reads progress on
 * every DoneRole request; FavoritesPageState owns one such model and derives its totals, texts and
 * reader list from the model's current entries. A library change first makes the model refresh and
 * then makes the page state emit changed, because the model's connection is made first. Removing,
 * restoring and moving only call the library; the list on screen follows when the library's
 * changed signal comes back through refresh. Progress changes never reorder rows: they only
 * re-signal DoneRole.
 */
#include "screens/favorites/favorites_page_state.h"

#include "core/labels.h"
#include "screens/shared/drop_position.h"
#include "services/app_scope.h"
#include "services/progress_store.h"

// ---- FavoritesModel -----------------------------------------------------------

FavoritesModel::FavoritesModel(AzkarLibrary *library, ProgressStore *progress, QObject *parent)
    : KeyedListModel(parent)
    , _library(library)
    , _progress(progress)
{
    // Any library change may add, drop or reorder favourites, so the whole list is rebuilt from
    // the library.
    connect(library, &AzkarLibrary::changed, this, &FavoritesModel::refresh);
    // Progress changes which cards are done, not which favourites there are, so only DoneRole is
    // re-signalled over every row. An empty list is skipped, since index(-1) is no valid index.
    connect(progress, &ProgressStore::changed, this, [this] {
        if (!_entries.isEmpty())
            emit dataChanged(index(0), index(int(_entries.size()) - 1), { DoneRole });
    });
    // Fills the list once, before any view reads it.
    refresh();
}

void FavoritesModel::refresh()
{
    // With the library gone, the entries stay as they were.
    if (!_library)
        return;
    const QList<FavoriteEntry> fresh = _library->favorites();
    QStringList ids;
    ids.reserve(fresh.size());
    for (const FavoriteEntry &e : fresh)
        ids.append(e.zikr.id());
    // The zikr ids are the keys handed to _sync, together with the step that swaps in the new
    // entries.
    _sync(ids, [&] { _entries = fresh; });
}

QVariant FavoritesModel::data(const QModelIndex &index, int role) const
{
    // Beyond checkIndex, the row is also checked against the entries held now.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || index.row() >= _entries.size())
        return {};
    const FavoriteEntry &e = _entries.at(index.row());
    switch (role) {
    case ZikrRole:
        return QVariant::fromValue(e.zikr);
    case IdRole:
        return e.zikr.id();
    case SectionRole:
        return QVariant::fromValue(e.section);
    case SectionTitleRole:
        return e.section.title();
    case Qt::DisplayRole:
    case TextRole:
        return e.zikr.text().trimmed();
    case TimesRole:
        // A zikr said three times shows Labels::times(3); a zikr with target 1 shows an empty
        // string.
        return e.zikr.target() > 1 ? Labels::times(e.zikr.target()) : QString();
    case DoneRole:
        // Without a progress store every card reads as not done.
        return _progress && _progress->isComplete(e.zikr);
    default:
        return {};
    }
}

QHash<int, QByteArray> FavoritesModel::roleNames() const
{
    // The names the QML delegates bind to.
    return {
        { ZikrRole, "zikr" },
        { IdRole, "zikrId" },
        { SectionRole, "sectionData" },
        { SectionTitleRole, "sectionTitle" },
        { TextRole, "zikrText" },
        { TimesRole, "timesText" },
        { DoneRole, "isDone" },
    };
}

// ---- FavoritesPageState -------------------------------------------------------

FavoritesPageState::FavoritesPageState(QObject *parent)
    : FavoritesPageState(AppScope::instance()->library(), AppScope::instance()->progress(), parent)
{ }

// The model is made without a Qt parent; the unique_ptr owns it, and it goes with this state.
FavoritesPageState::FavoritesPageState(
    AzkarLibrary *library, ProgressStore *progress, QObject *parent)
    : QObject(parent)
    , _library(library)
    , _progress(progress)
    , _model(std::make_unique<FavoritesModel>(library, progress))
{
    // After the model (connected first) has followed.
    connect(library, &AzkarLibrary::changed, this, &FavoritesPageState::changed);
    // Also after the model, which has re-signalled DoneRole by then.
    connect(progress, &ProgressStore::changed, this, &FavoritesPageState::changed);
}

FavoritesPageState::~FavoritesPageState() = default;

int FavoritesPageState::completed() const
{
    // Without a progress store nothing counts as completed.
    if (!_progress)
        return 0;
    // Counts over the model's entries, so the figure matches the cards shown.
    QList<Zikr> azkar;
    for (const FavoriteEntry &e : _model->entries())
        azkar.append(e.zikr);
    return _progress->completedCount(azkar);
}

QString FavoritesPageState::readAllText() const
{
    // With 2 of 5 favourites done the text is completedOf(2, 5) followed by " اليوم"; with none
    // done it is azkarCount(5).
    const int done = completed();
    return done > 0 ? Labels::completedOf(done, total()) + QStringLiteral(" اليوم")
                    : Labels::azkarCount(total());
}

void FavoritesPageState::read(const QVariant &index)
{
    QVariantList azkar;
    for (const FavoriteEntry &e : _model->entries())
        azkar.append(QVariant::fromValue(e.zikr));
    // With no favourites no reader is requested.
    if (azkar.isEmpty())
        return;
    QVariant start;
    // Only an integer inside the list becomes the start; anything else leaves start undefined, and
    // the reader picks its own. With five favourites, index 7 gives an undefined start.
    if (index.isValid() && !index.isNull()) {
        bool ok = false;
        const int i = index.toInt(&ok);
        if (ok && i >= 0 && i < azkar.size())
            start = i;
    }
    emit readRequested(azkar, start, readerTitle());
}

void FavoritesPageState::remove(const QString &id)
{
    if (!_library)
        return;
    // The position is read before removal, so the undo can put the id back at the same place. An
    // id that is no favourite changes nothing and raises no snack bar.
    const int position = int(_library->favoriteIds().indexOf(id));
    if (position < 0)
        return;
    _library->removeFavorite(id);
    emit removed(id, position, kRemovedText, kUndoText);
}

void FavoritesPageState::undoRemove(const QString &id, int position)
{
    // The position is the one the removed signal reported.
    if (_library)
        _library->insertFavorite(position, id);
}

void FavoritesPageState::drop(int oldIndex, int newIndex)
{
    // newIndex is a gap counted before the card is taken out; dropTarget turns it into the index
    // moveFavorite receives.
    if (_library)
        _library->moveFavorite(oldIndex, dropTarget(oldIndex, newIndex));
}

bool FavoritesPageState::moveBy(int index, int delta)
{
    const int to = index + delta;
    // Refuses a step past either end: index 0 with delta -1 gives -1, and the last index with +1
    // gives total().
    if (!_library || delta == 0 || index < 0 || index >= total() || to < 0 || to >= total())
        return false;
    // The target row is turned into a drop gap, so the keyboard move takes the same path as a
    // drag.
    drop(index, dropGapFor(index, to));
    return true;
}
