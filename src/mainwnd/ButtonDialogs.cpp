/*
 * Maps the function menu's shortcut, fire-key and quick-launch items to their dialogs and result
 * messages, all in one table. Open records the target control while the modal dialog runs. The
 * dialog's result message arrives during DoModal, and Apply passes it to the assign callback only
 * while a control is recorded.
 */
#include "mainwnd/ButtonDialogs.h"

#include "dialogs/CFireKeyDlg.h"
#include "dialogs/CQuickLaunchDlg.h"
#include "dialogs/CShortcutDlg.h"
#include "ui/CComboPopup.h"

#include <algorithm>
#include <array>

namespace {

// Gives each dialog type a plain function pointer for the table. The result of DoModal is ignored
// because the outcome arrives as a message.
template <class Dialog> void RunDialog(UiContext& ui, WindowId owner) {
    Dialog dialog(ui, owner);
    dialog.DoModal();
}

struct DialogItem {
    uint32_t item;   // the menu item's message
    uint32_t result; // the dialog's result message
    void (*run)(UiContext&, WindowId);
};

constexpr std::array<DialogItem, 3> kDialogItems{{
    {CComboPopup::kOpenShortcut, CShortcutDlg::kResultMessage, RunDialog<CShortcutDlg>},
    {CComboPopup::kOpenFireKey, CFireKeyDlg::kResultMessage, RunDialog<CFireKeyDlg>},
    {CComboPopup::kOpenQuickLaunch, CQuickLaunchDlg::kResultMessage, RunDialog<CQuickLaunchDlg>},
}};

} // namespace

bool ButtonDialogs::Open(uint32_t itemMessage, int controlId, WindowId owner) {
    const auto dialog = std::ranges::find(kDialogItems, itemMessage, &DialogItem::item);
    if (dialog == kDialogItems.end())
        return false;
    control_ = controlId;
    dialog->run(ui_, owner);
    // Reset when the dialog ends, so Apply rejects any result message that comes later.
    control_ = 0;
    return true;
}

// Only the quick-launch result carries a path (in wParam); the others have no URL.
bool ButtonDialogs::Apply(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // A message from outside the table, no recorded control, or an lParam of 0 (no function) is
    // not handled.
    if (std::ranges::find(kDialogItems, message, &DialogItem::result) == kDialogItems.end() ||
        control_ == 0 || lParam == 0)
        return false;
    const auto& function = *reinterpret_cast<const FunctionResult*>(lParam);
    std::u16string url;
    if (message == CQuickLaunchDlg::kResultMessage && wParam != 0)
        url = *reinterpret_cast<const std::u16string*>(wParam);
    assign_(control_, function.name, function.code, std::move(url));
    return true;
}
