pragma ComponentBehavior: Bound
import QtQuick
import Tazora

// Under the cards: the empty state when there is nothing to show (no
// sections, or no results), then room kept free for the floating button.
Item {
    id: footer

    required property SectionsPageState pageState
    // The list this footer ends.
    required property ListView list

    readonly property bool showEmpty: pageState.searching ? pageState.results.count === 0
                                                          : !pageState.hasSections

    height: (showEmpty ? Math.max(emptyState.implicitHeight,
                                  list.height - (list.headerItem ? list.headerItem.height : 0) - 96)
                       : 0) + 96

    EmptyState {
        id: emptyState
        objectName: "sectionsEmptyState"
        visible: footer.showEmpty
        width: parent.width
        height: parent.height - 96
        iconName: footer.pageState.searching ? "search_off_rounded" : "auto_stories_outlined"
        title: footer.pageState.searching ? "لا توجد نتائج" : "لا توجد أقسام بعد"
        message: footer.pageState.searching ? "جرّب كلمة أخرى؛ البحث لا يتأثر بالتشكيل أو الهمزات."
                                            : "أنشئ قسمًا وأضف إليه أذكارك."
    }
}
