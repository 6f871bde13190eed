#include "screens/shared/keyed_list_model.h"

namespace {

// The position of the one element that moved from `a` to `b`, if that is
// the only difference between them.
bool singleMove(const QStringList &a, const QStringList &b, int &from, int &to)
{
    if (a.size() != b.size() || a == b)
        return false;
    const int n = int(a.size());
    int first = 0;
    while (first < n && a[first] == b[first])
        ++first;
    int last = n - 1;
    while (last > first && a[last] == b[last])
        --last;
    // Within [first, last] one list is the other rotated by one.
    if (a[first] == b[last] && a.mid(first + 1, last - first) == b.mid(first, last - first)) {
        from = first;
        to = last;
        return true;
    }
    if (a[last] == b[first] && a.mid(first, last - first) == b.mid(first + 1, last - first)) {
        from = last;
        to = first;
        return true;
    }
    return false;
}

// The position at which `longer` has one element that `shorter` lacks.
int singleExtra(const QStringList &longer, const QStringList &shorter)
{
    if (longer.size() != shorter.size() + 1)
        return -1;
    int i = 0;
    while (i < shorter.size() && longer[i] == shorter[i])
        ++i;
    return longer.mid(i + 1) == shorter.mid(i) ? i : -1;
}

} // namespace

void KeyedListModel::_sync(const QStringList &keys, const std::function<void()> &commit)
{
    if (keys == _keys) {
        commit();
        if (!_keys.isEmpty())
            emit dataChanged(index(0), index(int(_keys.size()) - 1));
        return;
    }
    int from = 0;
    int to = 0;
    if (singleMove(_keys, keys, from, to)) {
        // beginMoveRows counts the destination before the removal.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        _keys = keys;
        commit();
        endMoveRows();
        emit dataChanged(index(0), index(int(_keys.size()) - 1));
        return;
    }
    if (const int gone = singleExtra(_keys, keys); gone >= 0) {
        beginRemoveRows({}, gone, gone);
        _keys = keys;
        commit();
        endRemoveRows();
        if (!_keys.isEmpty())
            emit dataChanged(index(0), index(int(_keys.size()) - 1));
        return;
    }
    if (const int added = singleExtra(keys, _keys); added >= 0) {
        beginInsertRows({}, added, added);
        _keys = keys;
        commit();
        endInsertRows();
        emit dataChanged(index(0), index(int(_keys.size()) - 1));
        return;
    }
    beginResetModel();
    _keys = keys;
    commit();
    endResetModel();
}
