#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class SectionListModel;

// The sections grouped into rows of `columns` for the grid form, so that
// the grid is one more list in the page's single scrolling list (which
// keeps its header, and the search field in it, across every change of
// what the page shows). Each row's "cells" are the rows of the source
// model as {sectionData, type, completed}.
// Not final: QML derives from the types it creates.
class SectionRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SectionListModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)

public:
    enum Role { CellsRole = Qt::UserRole + 1 };

    explicit SectionRowsModel(QObject *parent = nullptr);

    [[nodiscard]] SectionListModel *source() const { return _source; }
    void setSource(SectionListModel *source);
    [[nodiscard]] int columns() const { return _columns; }
    // At least one.
    void setColumns(int columns);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void sourceChanged();
    void columnsChanged();

private:
    [[nodiscard]] int _rowsFor(int items) const;
    void _follow();

    QPointer<SectionListModel> _source;
    int _columns = 1;
    int _rows = 0;
};

// The tiles of one grid row, as a Repeater's model: `count` rows that hold
// nothing, grown and shrunk at the end. A Repeater given the count as a
// number makes all of its items again whenever the number changes; over
// this model it adds or removes only the tiles at the end, and the others
// stay (a resize to one more column adds one tile to each row on screen).
// Not final: QML derives from the types it creates.
class GridRowSlots : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)

public:
    explicit GridRowSlots(QObject *parent = nullptr);

    [[nodiscard]] int count() const { return _count; }
    // At least none.
    void setCount(int count);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;

signals:
    void countChanged();

private:
    int _count = 0;
};
