/*
 * Builds the context menu from one of three item tables, picked by mode. Item number n shows text
 * 244 + n, and choosing it reports n - 1 as the command byte.
 */
#include "macro/ui/CMacroListPopup.h"

#include "ui/UiContext.h"

#include <span>

namespace {

constexpr int kFirstText = 245;

// Item numbers 1 to 8 stand for texts 245 to 252.
constexpr int kNothingItems[] = {1, 2, 4, 7, 8};
constexpr int kFolderItems[] = {1, 2, 4, 5, 6, 7, 8};
constexpr int kMacroItems[] = {1, 2, 3, 4, 5, 6, 7, 8};

std::span<const int> ItemsFor(int mode) {
    switch (mode) {
    case CMacroListPopup::kNothingSelected:
        return kNothingItems;
    case CMacroListPopup::kFolderSelected:
        return kFolderItems;
    default:
        return kMacroItems;
    }
}

} // namespace

CMacroListPopup::CMacroListPopup(UiContext& ui, int mode, const RowPictures& pictures)
    : CListPopup(ui, kKind, pictures, {162, 22, 1}), mode_(mode) {}

void CMacroListPopup::InitItems() {
    for (const int number : ItemsFor(mode_)) {
        // For example, item 3 shows text 247 and reports command 2, which is ExportMacro in the
        // manager's order; only the macro table holds it.
        AddItem(Ui().Text(size_t(kFirstText + number - 1)), number, false);
    }
}

void CMacroListPopup::OnChoose(const PopupItem& item) {
    MutableResult().text.clear();
    MutableResult().code = {{uint8_t(item.number - 1), 0, 0}};
    ReportChoice();
}
