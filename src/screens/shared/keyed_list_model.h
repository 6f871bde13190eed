#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <functional>

// A list model whose rows carry unique keys (section types, zikr ids). A
// refresh that keeps the keys only changes data; one move, removal or
// insertion is reported as such, so views keep their delegates and scroll
// position; anything else resets the model.
class KeyedListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(_keys.size());
    }
    [[nodiscard]] const QStringList &keys() const { return _keys; }

protected:
    // Replaces the rows by rows with `keys`; `commit` swaps in the new row
    // data at the moment the model says the change happens.
    void _sync(const QStringList &keys, const std::function<void()> &commit);

private:
    QStringList _keys;
};
