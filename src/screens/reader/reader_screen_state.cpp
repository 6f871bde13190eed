/*
 * ReaderAzkarModel has no data of its own: each call reads ReaderScreenState's list, progress and
 * library, so a refresh only needs to re-signal the rows. ReaderScreenState takes its list, start
 * index, title and section-name flag through open or the setters, then start pins the index and
 * the reading mode; after that those inputs are fixed. Any settings, progress or library change
 * passes through _servicesChanged, which syncs the mode, refreshes the rows and emits changed. A
 * count runs from count to the progress store, then to haptics and speech, and on completion to a
 * timed _advance and goTo. In the pages the index follows the view through setPage. close cancels
 * the timer and cuts the service connections.
 */
#include "screens/reader/reader_screen_state.h"

#include "core/labels.h"

#include "platform/platform.h"
#include "services/app_scope.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/progress_store.h"

#include <algorithm>

// ---- ReaderAzkarModel -------------------------------------------------------

ReaderAzkarModel::ReaderAzkarModel(ReaderScreenState *state)
    : _state(state)
{ }

// A flat list: only the root has rows, one per zikr.
int ReaderAzkarModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : _state->length();
}

QVariant ReaderAzkarModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The row comes straight from the state's list; rowCount reads the same list, so a checked
    // index is in range.
    const Zikr &zikr = _state->_azkar.at(index.row());
    ProgressStore *progress = _state->_progress;
    switch (role) {
    case ZikrRole:
        return QVariant::fromValue(zikr);
    case Qt::DisplayRole:
    case TextRole:
        return zikr.text().trimmed();
    case DoneRole:
        return progress->done(zikr);
    case TargetRole:
        return zikr.target();
    case RemainingRole:
        return progress->remaining(zikr);
    case CompleteRole:
        return progress->isComplete(zikr);
    case TagTextRole: {
        // sectionName is empty when section names are off or the zikr has no section; the tag then
        // shows the repetition, such as "التكرار: " plus Labels::times(3).
        const QString section = _state->sectionName(zikr);
        return section.isEmpty() ? QStringLiteral("التكرار: ") + Labels::times(zikr.target())
                                 : section;
    }
    case TagIconRole:
        // The icon follows the same choice as the tag text.
        return _state->sectionName(zikr).isEmpty() ? QStringLiteral("repeat_rounded")
                                                   : QStringLiteral("bookmark_border");
    case HasInfoRole:
        return zikr.hasInfo();
    case FavoriteRole:
        return _state->_library->isFavorite(zikr.id());
    case FavoriteIconRole:
        return _state->_library->isFavorite(zikr.id()) ? QStringLiteral("favorite")
                                                       : QStringLiteral("favorite_border");
    case FavoriteTooltipRole:
        return _state->_library->isFavorite(zikr.id()) ? QStringLiteral("إزالة من المفضلة")
                                                       : QStringLiteral("إضافة إلى المفضلة");
    case PillTextRole:
        // A zikr counted 2 of 3 reads "2 من 3"; a complete one reads "تمّ".
        return progress->isComplete(zikr) ? QStringLiteral("تمّ")
                                          : QString::number(progress->done(zikr))
                + QStringLiteral(" من ") + QString::number(zikr.target());
    default:
        return {};
    }
}

QHash<int, QByteArray> ReaderAzkarModel::roleNames() const
{
    return {
        { ZikrRole, "zikr" },
        { TextRole, "text" },
        { DoneRole, "done" },
        { TargetRole, "target" },
        { RemainingRole, "remaining" },
        { CompleteRole, "complete" },
        { TagTextRole, "tagText" },
        { TagIconRole, "tagIcon" },
        { HasInfoRole, "hasInfo" },
        { FavoriteRole, "favorite" },
        { FavoriteIconRole, "favoriteIcon" },
        { FavoriteTooltipRole, "favoriteTooltip" },
        { PillTextRole, "pillText" },
    };
}

void ReaderAzkarModel::_reset()
{
    // The list has already been replaced by the caller, so the empty begin/end pair only makes the
    // views read the row count and every row again.
    beginResetModel();
    endResetModel();
}

void ReaderAzkarModel::_refresh()
{
    // Any service change may touch any row (a new day clears them all);
    // the list is short and only the visible delegates read again.
    if (const int n = rowCount(); n > 0)
        emit dataChanged(index(0), index(n - 1));
}

// ---- ReaderScreenState ------------------------------------------------------

ReaderScreenState::ReaderScreenState(QObject *parent)
    : ReaderScreenState(AppScope::instance()->settings(), AppScope::instance()->library(),
        AppScope::instance()->progress(), std::make_unique<QtOneShotTimer>(), parent)
{ }

// The advance timer comes from outside, so the delay can be replaced; the model reads this state,
// which owns it.
ReaderScreenState::ReaderScreenState(AppSettings *settings, AzkarLibrary *library,
    ProgressStore *progress, std::unique_ptr<OneShotTimer> advanceTimer, QObject *parent)
    : QObject(parent)
    , _settings(settings)
    , _library(library)
    , _progress(progress)
    , _advanceTimer(std::move(advanceTimer))
    , _model(std::make_unique<ReaderAzkarModel>(this))
{
    // Listening starts at construction, before open, so changes made before start also reach the
    // views.
    _connectServices();
}

ReaderScreenState::~ReaderScreenState()
{
    // A pending advance captures this, so it is dropped before the state is destroyed.
    _advanceTimer->cancel();
}

void ReaderScreenState::_connectServices()
{
    // The three are listened to together: each change is one changed().
    auto onChange = [this] { _servicesChanged(); };
    // The connections are kept so close() can cut exactly these.
    _connections.append(connect(_settings, &AppSettings::changed, this, onChange));
    _connections.append(connect(_progress, &ProgressStore::changed, this, onChange));
    _connections.append(connect(_library, &AzkarLibrary::changed, this, onChange));
}

void ReaderScreenState::_servicesChanged()
{
    // Before start no mode is pinned, and mode() follows the setting by itself.
    if (_initialized)
        syncMode(_settings->readingMode());
    _model->_refresh();
    emit changed();
}

void ReaderScreenState::open(
    const QList<Zikr> &azkar, std::optional<int> index, const QString &title, bool showSectionNames)
{
    // A second open, or one after the setters started the reader, is ignored.
    if (_initialized)
        return;
    _azkar = azkar;
    _startIndex = index;
    _title = title;
    _showSectionNames = showSectionNames;
    _model->_reset();
    start();
}

void ReaderScreenState::start()
{
    if (_initialized)
        return;
    _initialized = true;
    // An explicit start index wins; otherwise the reader opens at the first zikr not yet complete.
    const int wanted = _startIndex ? *_startIndex : _progress->firstIncomplete(_azkar);
    // All complete (-1) opens at the first zikr; an empty list sits at 0.
    _index = std::clamp(wanted, 0, std::max(0, length() - 1));
    // The first build: the view opens at index in this mode.
    _mode = _settings->readingMode();
    emit changed();
}

void ReaderScreenState::setTitle(const QString &title)
{
    // The title is fixed once reading has started.
    if (_initialized || title == _title)
        return;
    _title = title;
    emit changed();
}

QVariantList ReaderScreenState::azkarVariant() const
{
    QVariantList list;
    list.reserve(_azkar.size());
    for (const Zikr &z : _azkar)
        list.append(QVariant::fromValue(z));
    return list;
}

void ReaderScreenState::setAzkar(const QVariantList &azkar)
{
    // The list is fixed once reading has started.
    if (_initialized)
        return;
    QList<Zikr> list;
    list.reserve(azkar.size());
    for (const QVariant &v : azkar) {
        // A FavoriteEntry or anything else that is no zikr keeps its place
        // as an empty one, so positions still match the caller's.
        list.append(v.value<Zikr>());
    }
    _azkar = list;
    _model->_reset();
    emit changed();
}

QVariant ReaderScreenState::startIndex() const
{
    return _startIndex ? QVariant(*_startIndex) : QVariant();
}

void ReaderScreenState::setStartIndex(const QVariant &index)
{
    if (_initialized)
        return;
    bool ok = false;
    const int value = index.toInt(&ok);
    // Undefined, null, or a value with no integer reading all mean no start index: "abc" gives
    // nullopt.
    const bool absent = !index.isValid() || index.isNull() || !ok;
    _startIndex = absent ? std::nullopt : std::optional<int>(value);
    emit changed();
}

void ReaderScreenState::setShowSectionNames(bool show)
{
    if (_initialized || show == _showSectionNames)
        return;
    _showSectionNames = show;
    emit changed();
}

ReadingMode::Value ReaderScreenState::mode() const
{
    // Before start, the current setting.
    return _mode.value_or(_settings->readingMode());
}

QString ReaderScreenState::progressText() const
{
    // The pages show the position, for example "الذكر 3 من 5" at index 2; the list, or an empty
    // one, shows how many are complete.
    if (isPageMode() && !isEmpty())
        return QStringLiteral("الذكر %1 من %2").arg(_index + 1).arg(length());
    return Labels::completedOf(completedCount(), length());
}

double ReaderScreenState::progressValue() const
{
    // An empty list reads 0 instead of dividing by zero.
    return isEmpty() ? 0.0 : double(completedCount()) / double(length());
}

int ReaderScreenState::completedCount() const
{
    return _progress->completedCount(_azkar);
}

bool ReaderScreenState::currentIsFavorite() const
{
    // hasCurrent keeps _index inside the list before it is read.
    return hasCurrent() && _library->isFavorite(_azkar.at(_index).id());
}

QString ReaderScreenState::favoriteIcon() const
{
    return currentIsFavorite() ? QStringLiteral("favorite") : QStringLiteral("favorite_border");
}

QString ReaderScreenState::favoriteTooltip() const
{
    return currentIsFavorite() ? QStringLiteral("إزالة من المفضلة")
                               : QStringLiteral("إضافة إلى المفضلة");
}

QList<ActionItem> ReaderScreenState::menuItems() const
{
    QList<ActionItem> items;
    // The per-zikr items exist only in the pages with a current zikr: copy and share always, the
    // info item only when the zikr has info, and the reset only once it has been counted.
    if (isPageMode() && hasCurrent()) {
        const Zikr &zikr = _azkar.at(_index);
        items.append(
            { kMenuCopy, QStringLiteral("نسخ الذكر"), QStringLiteral("content_copy_rounded") });
        items.append({ kMenuShare, QStringLiteral("مشاركة"), QStringLiteral("share_rounded") });
        if (zikr.hasInfo())
            items.append(
                { kMenuInfo, QStringLiteral("فضل الذكر"), QStringLiteral("lightbulb_outline") });
        if (_progress->done(zikr) > 0)
            items.append({ kMenuReset, QStringLiteral("تصفير عدّ هذا الذكر"),
                QStringLiteral("replay_rounded") });
    }
    // Reset-all is listed in both modes, with hasStarted over the whole list as its fourth value.
    items.append({ kMenuResetAll, QStringLiteral("تصفير تقدّم اليوم"),
        QStringLiteral("restart_alt_rounded"), _progress->hasStarted(_azkar) });
    return items;
}

QVariantList ReaderScreenState::menuItemsVariant() const
{
    QVariantList list;
    for (const ActionItem &item : menuItems())
        list.append(QVariant::fromValue(item));
    return list;
}

int ReaderScreenState::currentDone() const
{
    return hasCurrent() ? _progress->done(_azkar.at(_index)) : 0;
}

int ReaderScreenState::currentRemaining() const
{
    return hasCurrent() ? _progress->remaining(_azkar.at(_index)) : 0;
}

int ReaderScreenState::currentTarget() const
{
    // With no current zikr, a target of 1 keeps the counter's texts whole.
    return hasCurrent() ? _azkar.at(_index).target() : 1;
}

bool ReaderScreenState::currentComplete() const
{
    return hasCurrent() && _progress->isComplete(_azkar.at(_index));
}

QString ReaderScreenState::counterLabel() const
{
    if (currentComplete())
        return kZikrCompleteText;
    // With 2 left of 3 this reads "عدّ، المتبقي 2 من 3".
    return QStringLiteral("عدّ، المتبقي ") + QString::number(currentRemaining())
        + QStringLiteral(" من ") + QString::number(currentTarget());
}

QString ReaderScreenState::positionText() const
{
    if (!hasCurrent())
        return {};
    return QStringLiteral("الذكر %1 من %2").arg(_index + 1).arg(length());
}

QString ReaderScreenState::spokenZikr() const
{
    if (!hasCurrent())
        return {};
    const Zikr &zikr = _azkar.at(_index);
    // One line: a screen reader needs no line breaks, and some lose what
    // follows them.
    QString text
        = zikr.text().simplified() + QStringLiteral("، التكرار: ") + Labels::times(zikr.target());
    // The section is added only when section names are shown and the zikr has one.
    if (const QString section = sectionName(zikr); !section.isEmpty())
        text += QStringLiteral("، من ") + section;
    return text;
}

QString ReaderScreenState::spokenRemaining(const Zikr &zikr) const
{
    const QString left = QString::number(_progress->remaining(zikr));
    // With short spoken counts only the number left is read.
    if (_settings->shortSpokenCounts())
        return left;
    return QStringLiteral("بقي ") + left + QStringLiteral(" من ") + QString::number(zikr.target());
}

QString ReaderScreenState::completionText() const
{
    return QStringLiteral("أتممت «") + _title + QStringLiteral("» لهذا اليوم.");
}

QString ReaderScreenState::resetAllText() const
{
    return QStringLiteral("سيُعاد عدّ جميع أذكار «") + _title + QStringLiteral("» لهذا اليوم.");
}

void ReaderScreenState::_setIndex(int index)
{
    // An unchanged index emits nothing.
    if (index == _index)
        return;
    _index = index;
    emit changed();
}

void ReaderScreenState::count(int position)
{
    // A closed reader or an out-of-range position counts nothing.
    if (_closed || position < 0 || position >= length())
        return;
    const Zikr zikr = _azkar.at(position);
    if (_progress->isComplete(zikr)) {
        // A tap on a finished zikr moves on in the pages; the list ignores it.
        if (_settings->autoAdvance() && mode() != ReadingMode::List)
            goTo(position + 1);
        return;
    }
    // increment reports whether this very tap completed the zikr.
    const bool completed = _progress->increment(zikr);
    // A completing tap gets the medium impact, any other the light one.
    if (_settings->haptics())
        Platform::instance()->haptics()->impact(
            completed ? HapticImpact::Medium : HapticImpact::Light);
    if (completed)
        _onCompleted(position);
    else
        emit spoken(spokenRemaining(zikr));
}

void ReaderScreenState::countInList(int position)
{
    if (_closed || position < 0 || position >= length())
        return;
    // A tap in the list makes that row current before it is counted.
    _setIndex(position);
    count(position);
}

void ReaderScreenState::countCurrent()
{
    // The list path also makes the index current; the pages count the current page.
    if (mode() == ReadingMode::List)
        countInList(_index);
    else
        count(_index);
}

void ReaderScreenState::_onCompleted(int position)
{
    // After the increment, every zikr of the list is complete.
    if (completedCount() == length()) {
        // The last one: the sheet, and no move.
        emit spoken(completionTitle() + QStringLiteral("، ") + completionText());
        _showCompletion();
        return;
    }
    emit spoken(kZikrCompleteText);
    // Without auto-advance the reader stays on the finished zikr.
    if (!_settings->autoAdvance())
        return;
    // Only the latest completion moves the reader; an earlier pending advance is dropped.
    _advanceTimer->cancel();
    // The position is captured so _advance can tell whether the user moved in the meantime.
    _advanceTimer->start(kAdvanceDelay, [this, position] { _advance(position); });
}

void ReaderScreenState::_advance(int from)
{
    if (_closed)
        return;
    // In the pages, a move made meanwhile wins; the list moves regardless.
    if (mode() != ReadingMode::List && _index != from)
        return;
    // goTo ignores from + 1 past the end.
    goTo(from + 1);
}

void ReaderScreenState::_showCompletion()
{
    if (_settings->haptics())
        Platform::instance()->haptics()->heavy();
    // The flag lets answerCompletion act once per sheet.
    _completionShown = true;
    emit completionRequested();
}

void ReaderScreenState::answerCompletion(bool goBack)
{
    // An answer with no sheet pending, or a second answer, is ignored; the flag is cleared either
    // way.
    if (!std::exchange(_completionShown, false))
        return;
    if (goBack && !_closed)
        emit closeRequested();
}

void ReaderScreenState::goTo(int position)
{
    if (_closed || position < 0 || position >= length())
        return;
    // In the list the index moves at once; in both modes the view is asked to move there with true
    // as the second argument.
    if (mode() == ReadingMode::List)
        _setIndex(position);
    // In the pages index follows when the view reports the page (setPage).
    emit moveRequested(position, true);
}

void ReaderScreenState::setPage(int page)
{
    // Only the pages report pages; the same page, an out-of-range one, or a closed reader changes
    // nothing.
    if (_closed || mode() == ReadingMode::List || page < 0 || page >= length() || page == _index)
        return;
    // A page the user turned to cancels a pending auto-advance.
    _advanceTimer->cancel();
    _setIndex(page);
}

void ReaderScreenState::syncMode(ReadingMode::Value mode)
{
    // Before the first sync _mode holds no value, so any mode differs and is pinned.
    if (_mode == mode)
        return;
    _mode = mode;
    // A move timed against the old layout is dropped with it.
    _advanceTimer->cancel();
    // The view is asked to put the current index in place again, with false where goTo passes
    // true.
    if (!_closed)
        emit moveRequested(_index, false);
    emit changed();
}

void ReaderScreenState::_show(const QString &text, int durationMs, bool hideCurrent)
{
    emit snackBarRequested(text, durationMs, hideCurrent);
}

void ReaderScreenState::reset(const Zikr &zikr)
{
    if (_closed)
        return;
    // The zikr's count is cleared before the snack bar says so.
    _progress->resetZikr(zikr);
    _show(kResetDoneText, ZikrActions::kSnackBarMs, true);
}

void ReaderScreenState::resetCurrent()
{
    if (hasCurrent() && canResetCurrent())
        reset(_azkar.at(_index));
}

void ReaderScreenState::confirmResetAll()
{
    if (_closed)
        return;
    // Marks the question as asked, so only an answer to it acts.
    _resetAllAsked = true;
    emit resetAllConfirmationRequested();
}

void ReaderScreenState::answerResetAll(bool yes)
{
    // Nothing happens without a pending question, on a no, or after close; the flag is cleared in
    // every case.
    if (!std::exchange(_resetAllAsked, false) || !yes || _closed)
        return;
    _progress->resetAll(_azkar);
    // After the reset the reader goes back to the first zikr.
    goTo(0);
}

void ReaderScreenState::toggleFavorite(const Zikr &zikr)
{
    // toggleFavorite gives the new state, which picks the snack bar text.
    const bool nowFavorite = _library->toggleFavorite(zikr.id());
    _show(nowFavorite ? kFavoriteAddedText : kFavoriteRemovedText, kFavoriteSnackBarMs, true);
}

void ReaderScreenState::toggleCurrentFavorite()
{
    if (hasCurrent())
        toggleFavorite(_azkar.at(_index));
}

QString ReaderScreenState::sectionName(const Zikr &zikr) const
{
    if (!_showSectionNames)
        return {};
    const auto section = _library->sectionOfZikr(zikr.id());
    return section ? section->title() : QString();
}

void ReaderScreenState::triggerMenu(const QString &value)
{
    if (_closed)
        return;
    // Reset-all works in either mode, unlike the per-zikr items.
    if (value == kMenuResetAll) {
        confirmResetAll();
        return;
    }
    // The per-zikr items exist only in the pages, for the current zikr.
    if (!isPageMode() || !hasCurrent())
        return;
    const Zikr zikr = _azkar.at(_index);
    if (value == kMenuCopy) {
        // The copy result carries the snack bar's text, duration and hide flag.
        const SnackBarMessage m = ZikrActions::copy(zikr, false);
        _show(m.text, m.durationMs, m.hideCurrent);
    } else if (value == kMenuShare) {
        ZikrActions::share(zikr);
    } else if (value == kMenuInfo) {
        emit infoRequested(zikr);
    } else if (value == kMenuReset) {
        reset(zikr);
    }
}

bool ReaderScreenState::handleKey(int key)
{
    if (_closed)
        return false;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An empty list leaves the key to the caller.
        if (isEmpty())
            return false;
        countCurrent();
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Back:
        emit closeRequested();
        return true;
    default:
        break;
    }
    // In horizontal pages Left goes to the next zikr and Right to the previous one; in the other
    // modes Down and Up do.
    const bool horizontal = mode() == ReadingMode::Horizontal;
    const int nextKey = horizontal ? Qt::Key_Left : Qt::Key_Down;
    const int previousKey = horizontal ? Qt::Key_Right : Qt::Key_Up;
    if (key == nextKey) {
        next();
        return true;
    }
    if (key == previousKey) {
        previous();
        return true;
    }
    // Other keys are not consumed.
    return false;
}

void ReaderScreenState::close()
{
    if (_closed)
        return;
    // Set first, so every guarded entry point stops from here on.
    _closed = true;
    _advanceTimer->cancel();
    // Service changes no longer reach this state or its rows.
    for (const auto &c : std::as_const(_connections))
        disconnect(c);
    _connections.clear();
    // One last changed lets the view read the closed state.
    emit changed();
}
