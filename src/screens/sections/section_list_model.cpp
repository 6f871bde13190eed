#include "screens/sections/section_list_model.h"

#include "core/labels.h"
#include "services/azkar_library.h"
#include "services/progress_store.h"

SectionListModel::SectionListModel(AzkarLibrary *library, ProgressStore *progress, QObject *parent)
    : KeyedListModel(parent)
    , _library(library)
    , _progress(progress)
{
    connect(library, &AzkarLibrary::changed, this, &SectionListModel::refresh);
    connect(progress, &ProgressStore::changed, this, &SectionListModel::_progressChanged);
    refresh();
}

SectionListModel::Progress SectionListModel::_progressOf(const AzkarSection &section) const
{
    if (!_progress)
        return {};
    return { _progress->completedCount(section.azkar()), _progress->hasStarted(section.azkar()) };
}

void SectionListModel::_progressChanged()
{
    for (int row = 0; row < _sections.size(); ++row) {
        const Progress now = _progressOf(_sections.at(row));
        if (now == _shown.at(row))
            continue;
        _shown[row] = now;
        emit dataChanged(index(row), index(row), { CompletedRole, StartedRole });
    }
}

void SectionListModel::refresh()
{
    if (!_library)
        return;
    const QList<AzkarSection> fresh = _library->sections();
    QStringList types;
    types.reserve(fresh.size());
    for (const AzkarSection &s : fresh)
        types.append(s.type());
    _sync(types, [&] {
        _sections = fresh;
        _shown.clear();
        _shown.reserve(_sections.size());
        for (const AzkarSection &section : std::as_const(_sections))
            _shown.append(_progressOf(section));
    });
}

QVariant SectionListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || index.row() >= _sections.size())
        return {};
    const AzkarSection &s = _sections.at(index.row());
    switch (role) {
    case SectionRole:
        return QVariant::fromValue(s);
    case TypeRole:
        return s.type();
    case Qt::DisplayRole:
    case TitleRole:
        return s.title();
    case CompletedRole:
        return _progress ? _progress->completedCount(s.azkar()) : 0;
    case AzkarCountRole:
        return s.azkarCount();
    case AzkarCountLabelRole:
        return Labels::azkarCount(s.azkarCount());
    case StartedRole:
        return _progress && _progress->hasStarted(s.azkar());
    case ImmutableRole:
        return s.isImmutable();
    default:
        return {};
    }
}

QHash<int, QByteArray> SectionListModel::roleNames() const
{
    return {
        { SectionRole, "sectionData" },
        { TypeRole, "type" },
        { TitleRole, "title" },
        { CompletedRole, "completed" },
        { AzkarCountRole, "azkarCount" },
        { AzkarCountLabelRole, "azkarCountLabel" },
        { StartedRole, "started" },
        { ImmutableRole, "immutable" },
    };
}
