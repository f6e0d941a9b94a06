/*
 * Fills a list popup with one entry per DPI lock menu item. On a choice, it builds the result text
 * and code from the matching menu item and reports it.
 */
#include "ui/CDPILockPopup.h"

#include "ui/UiContext.h"

#include <vector>

CDPILockPopup::CDPILockPopup(UiContext& ui, const RowPictures& pictures)
    : CListPopup(ui, kKind, pictures, {162, 22, 1}) {}

void CDPILockPopup::InitItems() {
    std::vector<PopupEntry> entries;
    for (const DpiLockItem& item : DpiLockMenu()) {
        entries.push_back({-1, item.name, false, item.code});
    }
    AddEntries(entries);
}

void CDPILockPopup::OnChoose(const PopupItem& chosen) {
    for (const DpiLockItem& item : DpiLockMenu()) {
        // Items are matched by their item number, not by list position, and each matching item
        // reports.
        if (item.item == chosen.number) {
            MutableResult().text = DpiLockAssignmentName(Ui().Text(kDpiLockTextNumber), item);
            MutableResult().code = item.code;
            ReportChoice();
        }
    }
}
