import QtQuick

// What a Loader does, for a component declared in a file under "pragma
// ComponentBehavior: Bound": Qt 6.4's Loader cannot build one (it makes
// its item in a context of its own, and such a component builds only in
// the one it was declared in), while createObject() can. Makes one item of
// sourceComponent, again whenever that changes, and takes the item's
// implicit size; the item sizes itself (say, to the loader's width).
Item {
    id: loader

    property Component sourceComponent: null
    readonly property Item item: _item

    property Item _item: null
    property bool _complete: false

    function _load() {
        if (_item) {
            _item.visible = false;
            _item.destroy();
        }
        _item = sourceComponent ? sourceComponent.createObject(loader) : null;
    }

    implicitWidth: _item ? _item.implicitWidth : 0
    implicitHeight: _item ? _item.implicitHeight : 0

    onSourceComponentChanged: if (_complete) _load()
    Component.onCompleted: {
        _complete = true;
        _load();
    }
}
