/*
 * Turns the macro library and a macro's steps into the rows the list views draw. It also keeps the
 * scrolling arithmetic those views share: the first visible row, the selection, the row count and
 * how many rows fit.
 */
#include "macro/ui/ListRows.h"

#include "macro/MacroActionText.h"

#include <algorithm>

std::vector<LibraryRow> LibraryRows(const MacroLibraryTree& tree) {
    std::vector<LibraryRow> rows;
    const int count = tree.VisibleRowCount();
    rows.reserve(size_t(count));
    for (int r = 0; r < count; ++r) {
        const MacroLocation location = tree.RowToLocation(r);
        const LibraryItem* item = tree.ItemAt(location);
        // A row whose location names no item is dropped, so the result can be shorter than
        // VisibleRowCount.
        if (item == nullptr) {
            continue;
        }
        rows.push_back({location, location.stage, item->name, item->IsFolderItem(),
                        item->IsFolderItem() && item->IsOpen != 0});
    }
    return rows;
}

StepRow StepRowOf(const MacroAction& action) {
    MacroActionDisplay display = MacroActionText(action);
    const StepIcon icon = action.IsDelay()     ? StepIcon::Delay
                          : action.IsRelease() ? StepIcon::Release
                                               : StepIcon::Press;
    return {std::move(display.text), icon};
}

int ListScroll::RowAt(int offsetY, int rowHeight) const {
    if (offsetY < 0 || rowHeight <= 0) {
        return -1;
    }
    // Example: first 3, offsetY 45, rowHeight 20 gives 3 + 2 = row 5, or -1 if the list has 5 rows
    // or fewer.
    const int row = first + offsetY / rowHeight;
    return row < count ? row : -1;
}

void ListScroll::EnsureVisible() {
    if (selected >= 0) {
        if (selected >= first + capacity) {
            // Example: count 10, capacity 4, selected 7 and first 0 give first 4, so rows 4 to 7
            // show.
            first = selected - capacity + 1;
        } else if (selected < first) {
            first = selected;
        }
    } else if (count <= capacity) {
        first = 0;
    }
    // When count is below capacity, count - capacity is negative and the max makes first 0.
    first = std::max(std::min(first, count - capacity), 0);
}

void ListScroll::ScrollBy(int delta) {
    first = std::max(std::min(first + delta, count - capacity), 0);
}

int VisibleRowCapacity(int height, float scale) {
    const float row = 20.0f * scale;
    // Example: height 190 at scale 1 gives 200 / 20 = 10 rows, although only 9.5 fit.
    return row > 0 ? int((float(height) + 10.0f * scale) / row) : 0;
}
