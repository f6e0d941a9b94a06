/*
 * Answers three questions about one sibling list's fixed slots: how many lead before the first
 * free slot, where that free slot is, and whether a name is already taken.
 */
#include "macro/LibraryItem.h"

#include <algorithm>

// Counts only the run of named slots before the first free one, so a named slot after a gap is not
// counted.
int32_t SiblingList::UsedCount() const {
    int32_t n = 0;
    while (n < MacroLocation::kListSize && !items[static_cast<size_t>(n)].IsFree())
        ++n;
    return n;
}

int32_t SiblingList::FirstFree() const {
    for (int32_t i = 0; i < MacroLocation::kListSize; ++i)
        if (items[static_cast<size_t>(i)].IsFree())
            return i;
    return -1;
}

// Free slots are compared too, not only named ones.
bool SiblingList::NameExists(const std::u16string& name) const {
    return std::any_of(items.begin(), items.end(), [&](const LibraryItem& item) {
        return item.name == name;
    });
}
