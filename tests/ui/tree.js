.pragma library

// Looks through a view the way the UI tests do: by objectName, or by a
// test on each item, depth first from `item` itself through its children.
function _matcher(nameOrTest) {
    return typeof nameOrTest === "function" ? nameOrTest : it => it.objectName === nameOrTest;
}

// The first item that matches, or null.
function find(item, nameOrTest) {
    const matches = _matcher(nameOrTest);
    const walk = it => {
        if (!it)
            return null;
        if (matches(it))
            return it;
        const kids = it.children;
        for (let i = 0; i < kids.length; ++i) {
            const found = walk(kids[i]);
            if (found)
                return found;
        }
        return null;
    };
    return walk(item);
}

// The first item below `item` (not `item` itself) that matches, or null:
// for a control whose inner part carries the control's own name.
function findBelow(item, nameOrTest) {
    const kids = item ? item.children : [];
    for (let i = 0; i < kids.length; ++i) {
        const found = find(kids[i], nameOrTest);
        if (found)
            return found;
    }
    return null;
}

// Every item that matches, in the same order.
function findAll(item, nameOrTest) {
    const matches = _matcher(nameOrTest);
    const into = [];
    const walk = it => {
        if (!it)
            return;
        if (matches(it))
            into.push(it);
        const kids = it.children;
        for (let i = 0; i < kids.length; ++i)
            walk(kids[i]);
    };
    walk(item);
    return into;
}
