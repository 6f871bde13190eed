/*
 * Keeps the working copy of one user section while it is edited and shows its azkar to QML through
 * SectionEditorAzkarModel, which reads each row straight from the state's _azkar. Every edit runs
 * through _change, which marks the editor changed and emits changed(). List edits wrap their
 * changes to _azkar and the parallel _keys list in the model's begin/end calls, then _renumber
 * refreshes PositionRole for rows whose place shifted. From QML, sectionType is set first and
 * componentComplete then loads that section through _init. Removals are held by token for undo
 * until close() drops them; save() validates, stores through the library, closes and asks the view
 * to close.
 */
#include "screens/editor/section_editor_state.h"

#include "core/labels.h"
#include "screens/editor/section_icon_choices.h"
#include "services/app_scope.h"
#include "services/azkar_library.h"
#include "theme/section_style.h"

#include <QDebug>

#include <algorithm>

// ---- SectionEditorAzkarModel -----------------------------------------------

SectionEditorAzkarModel::SectionEditorAzkarModel(SectionEditorScreenState *state)
    : _state(state)
{ }

// A flat list: only the invalid root has rows, so any valid parent reports 0.
int SectionEditorAzkarModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : _state->azkarCount();
}

QVariant SectionEditorAzkarModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes of other models, rows out of range and child indexes, so the at() below
    // never reads past _azkar.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Zikr &zikr = _state->azkar().at(index.row());
    switch (role) {
    case ZikrRole:
        return QVariant::fromValue(zikr);
    case Qt::DisplayRole:
    case TextRole:
        return zikr.text().trimmed();
    case DetailRole:
        return detailOf(zikr);
    case PositionRole:
        // Counted from 1 for display: row 0 shows 1, row 4 shows 5.
        return index.row() + 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> SectionEditorAzkarModel::roleNames() const
{
    return {
        { ZikrRole, "zikr" },
        { TextRole, "text" },
        { DetailRole, "detail" },
        { PositionRole, "position" },
    };
}

QString SectionEditorAzkarModel::detailOf(const Zikr &zikr)
{
    // The suffix is added only when the zikr has info; otherwise the line ends with the repetition
    // label.
    QString detail = QStringLiteral("التكرار: ") + Labels::times(zikr.count());
    if (zikr.hasInfo())
        detail += QStringLiteral(" · مع الفضل");
    return detail;
}

// Clamps a negative start to 0 and emits nothing when first is at or past the end. Example: 5
// rows, removal at index 2 leaves n = 4, so rows 2 to 3 are refreshed; removing the last row gives
// first = n and no signal.
void SectionEditorAzkarModel::_renumber(int first)
{
    const int n = rowCount();
    if (first < n)
        emit dataChanged(index(std::max(first, 0)), index(n - 1), { PositionRole });
}

// ---- SectionEditorScreenState ----------------------------------------------

SectionEditorScreenState::SectionEditorScreenState(QObject *parent)
    : SectionEditorScreenState(AppScope::instance()->library(), std::nullopt, parent)
{ }

SectionEditorScreenState::SectionEditorScreenState(
    AzkarLibrary *library, std::optional<AzkarSection> section, QObject *parent)
    : QObject(parent)
    , _library(library)
    , _model(std::make_unique<SectionEditorAzkarModel>(this))
{
    // Runs after _model is made, since _init resets the model.
    _init(section);
}

SectionEditorScreenState::~SectionEditorScreenState() = default;

void SectionEditorScreenState::setSectionType(const QString &type)
{
    // Once complete, the type has already chosen what was loaded, so later writes are ignored.
    if (_complete || type == _sectionType)
        return;
    _sectionType = type;
    emit changed();
}

void SectionEditorScreenState::componentComplete()
{
    _complete = true;
    // An empty type keeps the new-section state that the constructor set.
    if (_sectionType.isEmpty())
        return;
    // Only user sections are edited; anything else opens a new section.
    const std::optional<AzkarSection> found = _library->sectionByType(_sectionType);
    // Missing or immutable sections leave the new-section state in place rather than loading
    // anything.
    if (!found || found->isImmutable()) {
        qWarning().noquote() << "Section editor: no user section of type" << _sectionType
                             << "- opening a new section";
        return;
    }
    _init(found);
}

void SectionEditorScreenState::_init(const std::optional<AzkarSection> &section)
{
    // Title, icon, colour and all rows are replaced at once, so a full model reset is used instead
    // of row signals.
    _model->beginResetModel();
    _section = section;
    if (section) {
        _title = section->title();
        _iconCodePoint = section->iconCodePoint();
        _color = section->color();
        _azkar = section->azkar();
        // An image section starts with its picture kept, which makes selectedIcon -1 until an icon
        // is picked.
        _keepImage = section->isImage();
        _keys.clear();
        for (qsizetype i = 0; i < _azkar.size(); ++i)
            _keys.append(++_lastKey);
    } else {
        _title.clear();
        _iconCodePoint = kNewIcon;
        _color = AzkarSection::kDefaultColor;
        _azkar.clear();
        _keys.clear();
        _keepImage = false;
    }
    // Loading is not an edit: the flags go back to their untouched state.
    _styleTouched = false;
    _changed = false;
    _showTitleError = false;
    _model->endResetModel();
    emit changed();
}

QString SectionEditorScreenState::screenTitle() const
{
    return isNew() ? QStringLiteral("قسم جديد") : QStringLiteral("تعديل القسم");
}

QVariantList SectionEditorScreenState::iconChoices() const
{
    QVariantList list;
    list.reserve(int(sectionIconChoices.size()) + 1);
    // While the picture is kept this is -1, so no extra entry is added and no choice matches.
    const int selected = selectedIcon();
    const bool known = std::any_of(sectionIconChoices.begin(), sectionIconChoices.end(),
        [selected](const SectionIcon &c) { return int(c.icon) == selected; });
    // The section's own icon stays visible and selected until another is
    // picked.
    if (selected >= 0 && !known) {
        list.append(QVariantMap {
            { QStringLiteral("codePoint"), selected },
            { QStringLiteral("label"), QStringLiteral("الحالية") },
            { QStringLiteral("current"), true },
        });
    }
    for (const SectionIcon &c : sectionIconChoices) {
        list.append(QVariantMap {
            { QStringLiteral("codePoint"), int(c.icon) },
            { QStringLiteral("label"), QString::fromUtf16(c.label) },
            { QStringLiteral("current"), false },
        });
    }
    return list;
}

QVariantList SectionEditorScreenState::colorChoices()
{
    QVariantList list;
    // Turned into QColor values for QML; the order of sectionColorChoices is kept.
    for (const QRgb c : sectionColorChoices)
        list.append(QColor::fromRgba(c));
    return list;
}

QString SectionEditorScreenState::azkarHeading() const
{
    if (_azkar.isEmpty())
        return QStringLiteral("الأذكار");
    return QStringLiteral("الأذكار · ") + Labels::azkarCount(azkarCount());
}

AzkarSection SectionEditorScreenState::draft() const
{
    // The picture is used only while it is kept and the loaded section really has an image path.
    const bool image = _keepImage && _section && _section->imagePath().has_value();
    const QString trimmed = _title.trimmed();
    // A new section, or any icon or colour pick, derives the icon colour from the chosen colour;
    // an untouched existing section keeps its stored icon colour.
    const QRgb iconColor
        = (isNew() || _styleTouched) ? SectionStyle::onColor(_color) : _section->iconColor();
    // An empty title gives the preview a placeholder name; save() replaces it with the trimmed
    // title. A new section has an empty type here until save() asks the library for one.
    return AzkarSection(trimmed.isEmpty() ? QStringLiteral("اسم القسم") : trimmed,
        _section ? _section->type() : QString(),
        image ? SectionIconType::Image : SectionIconType::Icon, _iconCodePoint,
        image ? _section->imagePath() : std::nullopt, iconColor, _color,
        _section ? _section->textColor() : AzkarSection::kDefaultTextColor, true, false, _azkar);
}

template <typename Edit> void SectionEditorScreenState::_change(Edit edit)
{
    edit();
    // Set after the edit and without comparing values, so an edit that ends where it began still
    // counts.
    _changed = true;
    emit changed();
}

void SectionEditorScreenState::setTitle(const QString &text)
{
    _change([&] {
        _title = text;
        // The title error goes away as soon as the user types.
        _showTitleError = false;
    });
}

void SectionEditorScreenState::pickIcon(int codePoint)
{
    _change([&] {
        _iconCodePoint = codePoint;
        // Picking an icon drops the kept picture.
        _keepImage = false;
        _styleTouched = true;
    });
}

void SectionEditorScreenState::pickColor(QRgb color)
{
    _change([&] {
        _color = color;
        _styleTouched = true;
    });
}

// _keys gets the key at the same index so the two lists stay parallel. Example: inserting at 1
// into 3 rows renumbers rows 2 to 3.
void SectionEditorScreenState::_insert(int index, const Zikr &zikr, int key)
{
    _model->beginInsertRows({}, index, index);
    _azkar.insert(index, zikr);
    _keys.insert(index, key);
    _model->endInsertRows();
    _model->_renumber(index + 1);
}

void SectionEditorScreenState::addZikr(const Zikr &zikr)
{
    // A new row always gets a fresh key.
    _change([&] { _insert(azkarCount(), zikr, ++_lastKey); });
}

int SectionEditorScreenState::keyAt(int index) const
{
    // Keys start at 1, so 0 safely means no row.
    return index >= 0 && index < azkarCount() ? _keys.at(index) : 0;
}

void SectionEditorScreenState::replaceZikr(int key, const Zikr &zikr)
{
    // The row may have moved since its editor opened (an undo or a move
    // behind it); a row removed meanwhile is not brought back.
    const int index = int(_keys.indexOf(key));
    // key <= 0 also catches the 0 that keyAt gives for no row.
    if (key <= 0 || index < 0)
        return;
    _change([&] {
        _azkar[index] = zikr;
        // No roles are listed, so every role of that row refreshes.
        emit _model->dataChanged(_model->index(index), _model->index(index));
    });
}

Zikr SectionEditorScreenState::zikrAt(int index) const
{
    return index >= 0 && index < azkarCount() ? _azkar.at(index) : Zikr();
}

void SectionEditorScreenState::removeZikr(int index)
{
    if (index < 0 || index >= azkarCount())
        return;
    // The removal is stored with its key, so an undo restores the row's identity and a replaceZikr
    // still pending for it finds it again.
    const int token = ++_lastToken;
    _removals.insert(token, { _azkar.at(index), index, _keys.at(index) });
    _change([&] {
        _model->beginRemoveRows({}, index, index);
        _azkar.removeAt(index);
        _keys.removeAt(index);
        _model->endRemoveRows();
        _model->_renumber(index);
    });
    // Emitted after the row is gone, so the view shows the offer for a list that no longer has it.
    emit undoOffered(removedText(), undoText(), token);
}

void SectionEditorScreenState::undoRemove(int token)
{
    if (_closed || !_removals.contains(token))
        return;
    // take() drops the token, so a second undo with the same token does nothing.
    const Removal removal = _removals.take(token);
    _change(
        [&] { _insert(std::clamp(removal.index, 0, azkarCount()), removal.zikr, removal.key); });
}

// Example: in 5 rows, dragging row 1 into gap 4 gives newIndex 3, so the row ends at position 3.
void SectionEditorScreenState::reorder(int oldIndex, int newIndex)
{
    // The drop gap counts the row itself when it moves down.
    if (oldIndex < newIndex)
        newIndex -= 1;
    moveZikr(oldIndex, newIndex);
}

void SectionEditorScreenState::moveZikr(int from, int to)
{
    const int n = azkarCount();
    if (from < 0 || from >= n)
        return;
    // A target past the end lands on the last row: to = 10 with 5 rows becomes 4.
    to = std::clamp(to, 0, n - 1);
    if (from == to)
        return;
    _change([&] {
        // Qt counts the destination before the move: one further when down.
        _model->beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        _azkar.move(from, to);
        _keys.move(from, to);
        _model->endMoveRows();
        // Every row between the two positions shifts, so renumbering starts at the lower one.
        _model->_renumber(std::min(from, to));
    });
}

void SectionEditorScreenState::save()
{
    if (_closed)
        return;
    const QString title = _title.trimmed();
    // Checked before the list, so an empty title shows its field error and no snack bar.
    if (title.isEmpty()) {
        _showTitleError = true;
        emit changed();
        return;
    }
    if (_azkar.isEmpty()) {
        emit snackBarRequested(noAzkarText());
        return;
    }
    const AzkarSection draft = this->draft();
    // Only a new section gets a type from the library; an existing one keeps its own.
    const QString type = isNew() ? _library->newSectionType() : draft.type();
    _library->saveSection(draft.copyWith({ .title = title, .type = type }));
    // Nothing is left to lose: the pop that follows skips the leave rule,
    // and a late undo has nothing to act on.
    close();
    emit closeRequested();
}

void SectionEditorScreenState::requestClose()
{
    if (_closed)
        return;
    // _changed stays set after an edit is undone by hand, so the dialog still appears.
    if (_changed)
        emit discardConfirmationRequested();
    else
        emit closeRequested();
}

void SectionEditorScreenState::answerDiscard(bool discard)
{
    if (discard && !_closed)
        emit closeRequested();
}

void SectionEditorScreenState::close()
{
    if (_closed)
        return;
    _closed = true;
    // Tokens already offered through undoOffered stop working from here on.
    _removals.clear();
    emit changed();
}

QString SectionEditorScreenState::discardTitle()
{
    return QStringLiteral("تجاهل التغييرات؟");
}

QString SectionEditorScreenState::discardText()
{
    return QStringLiteral("لم تُحفظ التعديلات على هذا القسم.");
}

QString SectionEditorScreenState::discardKeepText()
{
    return QStringLiteral("متابعة التعديل");
}

QString SectionEditorScreenState::discardConfirmText()
{
    return QStringLiteral("تجاهل");
}

QString SectionEditorScreenState::titleErrorText()
{
    return QStringLiteral("الرجاء كتابة اسم القسم");
}

QString SectionEditorScreenState::noAzkarText()
{
    return QStringLiteral("أضف ذكرًا واحدًا على الأقل");
}

QString SectionEditorScreenState::removedText()
{
    return QStringLiteral("حُذف الذكر");
}

QString SectionEditorScreenState::undoText()
{
    return QStringLiteral("تراجع");
}
