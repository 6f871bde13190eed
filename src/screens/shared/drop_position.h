#pragma once

// A reorderable list reports a drop as the dragged item's old position and
// the gap it was dropped into, counted before the item was taken out. The
// position to move it to is one less when it travelled down the list.
[[nodiscard]] constexpr int dropTarget(int oldIndex, int newIndex)
{
    return oldIndex < newIndex ? newIndex - 1 : newIndex;
}

// The gap a drop reports when the item is to end up at `finalIndex`.
[[nodiscard]] constexpr int dropGapFor(int oldIndex, int finalIndex)
{
    return finalIndex > oldIndex ? finalIndex + 1 : finalIndex;
}
