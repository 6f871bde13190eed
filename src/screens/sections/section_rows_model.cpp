#include "screens/sections/section_rows_model.h"

#include "screens/sections/section_list_model.h"

#include <QVariantMap>

SectionRowsModel::SectionRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

void SectionRowsModel::setSource(SectionListModel *source)
{
    if (source == _source)
        return;
    beginResetModel();
    if (_source)
        disconnect(_source, nullptr, this, nullptr);
    _source = source;
    _rows = _source ? _rowsFor(_source->rowCount()) : 0;
    if (_source) {
        // Any change of the sections is a change of some cells; the row
        // count follows with inserts and removals at the end, never a
        // reset, so the list keeps its place.
        connect(_source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &first, const QModelIndex &last) {
                // Only the rows holding the changed sections.
                if (_rows > 0)
                    emit dataChanged(index(std::min(first.row() / _columns, _rows - 1)),
                        index(std::min(last.row() / _columns, _rows - 1)), { CellsRole });
            });
        connect(_source, &QAbstractItemModel::rowsMoved, this, &SectionRowsModel::_follow);
        connect(_source, &QAbstractItemModel::rowsInserted, this, &SectionRowsModel::_follow);
        connect(_source, &QAbstractItemModel::rowsRemoved, this, &SectionRowsModel::_follow);
        connect(_source, &QAbstractItemModel::modelReset, this, &SectionRowsModel::_follow);
    }
    endResetModel();
    emit sourceChanged();
}

void SectionRowsModel::setColumns(int columns)
{
    columns = std::max(1, columns);
    if (columns == _columns)
        return;
    // No reset: a resize that changes the count of columns keeps the
    // list's rows (their items and the scroll position), refills them and
    // adds or drops rows at the end. A reset would make every row on
    // screen again and put the list back at its top.
    _columns = columns;
    _follow();
    emit columnsChanged();
}

int SectionRowsModel::_rowsFor(int items) const
{
    return (items + _columns - 1) / _columns;
}

void SectionRowsModel::_follow()
{
    const int rows = _source ? _rowsFor(_source->rowCount()) : 0;
    if (rows < _rows) {
        beginRemoveRows({}, rows, _rows - 1);
        _rows = rows;
        endRemoveRows();
    } else if (rows > _rows) {
        beginInsertRows({}, _rows, rows - 1);
        _rows = rows;
        endInsertRows();
    }
    if (_rows > 0)
        emit dataChanged(index(0), index(_rows - 1), { CellsRole });
}

int SectionRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : _rows;
}

QVariant SectionRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != CellsRole || !_source)
        return {};
    QVariantList cells;
    const int first = index.row() * _columns;
    const int end = std::min(first + _columns, _source->rowCount());
    for (int i = first; i < end; ++i) {
        const QModelIndex s = _source->index(i);
        cells.append(QVariantMap {
            { QStringLiteral("sectionData"), s.data(SectionListModel::SectionRole) },
            { QStringLiteral("type"), s.data(SectionListModel::TypeRole) },
            { QStringLiteral("completed"), s.data(SectionListModel::CompletedRole) },
        });
    }
    return cells;
}

QHash<int, QByteArray> SectionRowsModel::roleNames() const
{
    return { { CellsRole, "cells" } };
}

GridRowSlots::GridRowSlots(QObject *parent)
    : QAbstractListModel(parent)
{ }

void GridRowSlots::setCount(int count)
{
    count = std::max(0, count);
    if (count == _count)
        return;
    if (count > _count) {
        beginInsertRows({}, _count, count - 1);
        _count = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, count, _count - 1);
        _count = count;
        endRemoveRows();
    }
    emit countChanged();
}

int GridRowSlots::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : _count;
}

QVariant GridRowSlots::data(const QModelIndex &, int) const
{
    return {};
}
