/*
 * Provides small helpers for the button page: the highlight that chooses which mouse view is
 * shown, popup placement beside an anchor, and lookups in both directions between the function
 * menu's hover messages and the sub-lists. A single table, kSubmenuMessages, pairs each sub-list
 * with its hover message and its popup kind, and it serves both lookups.
 */
#include "mainwnd/ButtonPage.h"

#include "ui/CComboPopup.h"
#include "ui/CDPILockPopup.h"
#include "ui/CDPIPopup.h"
#include "ui/CMultimediaPopup.h"
#include "ui/COfficePopup.h"
#include "ui/CWindowsManagePopup.h"

#include <algorithm>
#include <array>

namespace {

struct SubmenuMessages {
    ButtonSubmenu submenu;
    uint32_t hover; // the function menu asks for the sub-list
    int kind;       // of the sub-list's popup, which names its dismissal
};

// The ordinary items' hover closes the sub-list; the function menu's own dismissal ends it all.
constexpr std::array<SubmenuMessages, 6> kSubmenuMessages{{
    {ButtonSubmenu::None, CComboPopup::kHoverOrdinary, CComboPopup::kKind},
    {ButtonSubmenu::Dpi, CComboPopup::kHoverDpi, CDPIPopup::kKind},
    {ButtonSubmenu::Multimedia, CComboPopup::kHoverMultimedia, CMultimediaPopup::kKind},
    {ButtonSubmenu::Office, CComboPopup::kHoverOffice, COfficePopup::kKind},
    {ButtonSubmenu::Windows, CComboPopup::kHoverWindows, CWindowsManagePopup::kKind},
    {ButtonSubmenu::DpiLock, CComboPopup::kHoverDpiLock, CDPILockPopup::kKind},
}};

} // namespace

void ButtonPageHighlight::PointerEntered(int key) {
    // Stored as key + 1 so that 0 can mean none. last_ survives PointerLeft, so the chosen view
    // stays. Key 8 gives 9 > 7, the thumb side; key 6 gives 7, which is not above 7, so the top
    // view.
    highlighted_ = key + 1;
    last_ = highlighted_;
}

Point PopupOrigin(const Rect& anchor, Size popup, int windowBottom) {
    // Example: anchor top 400, popup height 150 and window bottom 500 give min(400, 350) = 350. A
    // popup taller than the window gives a negative value, which is clamped to 0.
    const int top = std::max(0, std::min(anchor.top, windowBottom - popup.height));
    return {anchor.right, top};
}

std::optional<ButtonSubmenu> SubmenuOfHoverMessage(uint32_t message) {
    for (const SubmenuMessages& m : kSubmenuMessages)
        if (m.hover == message)
            return m.submenu;
    return std::nullopt;
}

uint32_t SubmenuDismissMessage(ButtonSubmenu submenu) {
    for (const SubmenuMessages& m : kSubmenuMessages)
        if (m.submenu == submenu)
            return CWndPopup::DismissalMessage(m.kind);
    // Returns 0 for a sub-list that has no entry in the table.
    return 0;
}
