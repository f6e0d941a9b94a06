/*
 * Drives the lighting section's effect list and colour slots for the current profile's first
 * lighting zone. A release on the effect selector opens a popup list next to it, and a choice
 * writes the effect's name and code into the zone and reports the change through SettingsChanged.
 * The list's dismissal, the selector's press and its release arrive in that order, so two flags
 * carry state between them and a click that closed the list does not reopen it. A click on a
 * colour slot starts a one-shot timer per slot, and the slot toggles in OnTimer. A double click
 * stops that timer and opens the palette dialog on the slot instead.
 */
#include "mainwnd/LightingPage.h"

#include "mainwnd/CColorPaletteDlg.h"
#include "mainwnd/CCorvexDlg.h"
#include "mainwnd/MainWindowIds.h"
#include "mainwnd/SettingsChange.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"
#include "ui/CComboButton.h"
#include "ui/CComboLightingPopup.h"
#include "ui/UiContext.h"

#include <algorithm>
#include <memory>

namespace {

// The function menu keeps slots 0 and 1, the profile list 2 and 3.
constexpr int kEffectsSlot = 4;
// Base-pixel width of the list and height of one row; both go through the UI scale in OpenEffects.
constexpr int kEffectsWidth = 189;
constexpr int kEffectsRow = 22;
// Row count used only to size the list: 11 rows of 22 base pixels.
constexpr int kEffects = 11;

// Below the selector, or above it when the work area ends first.
Rect EffectsRect(const Rect& selector, Size size, const Rect& workArea) {
    // Example: selector bottom 500, list height 350, work area bottom 800: 850 exceeds 800, so
    // with a selector top of 475 the list spans 125 to 475 instead.
    const bool fits = selector.bottom + size.height <= workArea.bottom;
    const int top = fits ? selector.bottom : selector.top - size.height;
    return {selector.left, top, selector.left + size.width, top + size.height};
}

size_t CurrentEffect(const LightingZone& zone) {
    // Clamps a stored effect byte past the end to the last effect, so the value can always index a
    // row of ColorSelected.
    return std::min<size_t>(zone.ModeValue[0], LightingZone::kEffects - 1);
}

} // namespace

LightingPage::LightingPage(CCorvexDlg& window, ProfileTable& profiles, SettingsStore& settings,
                           PendingFlags& pending)
    : window_(window), profiles_(profiles), settings_(settings), pending_(pending) {}

bool LightingPage::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Releases on the selector come as its own notification message with its identifier in wParam;
    // they decide whether the list opens or closes.
    if (message == kMsgEffectSelector && wParam == uintptr_t(kEffectSelector)) {
        SelectorNotified(lParam);
    } else if (message == uint32_t(kEffectSelector) && lParam == NotifyCode::Pressed) {
        // The press comes under the selector's own identifier.
        pressCloses_ = EffectsOpen() || closedByPress_;
        // Cleared here so a dismissal flag affects only the one press that follows it.
        closedByPress_ = false;
    } else if (message == CWndPopup::DismissalMessage(CComboLightingPopup::kKind)) {
        EffectsDismissed();
    } else if (message >= uint32_t(kFirstColourSlot) &&
               message < uint32_t(kFirstColourSlot + kColourSlots)) {
        // The slot index comes from the identifier: message 3183 gives slot 3.
        SlotNotified(int(message) - kFirstColourSlot, lParam);
    } else {
        return false;
    }
    return true;
}

void LightingPage::SelectorNotified(intptr_t code) {
    if (code != NotifyCode::Released)
        return;
    // pressCloses_ was set by the press that came before this release; it is cleared afterwards so
    // the next click starts fresh.
    if (pressCloses_)
        CloseEffects();
    else
        OpenEffects();
    pressCloses_ = false;
}

bool LightingPage::EffectsOpen() const {
    const WindowId list = window_.Popup(kEffectsSlot);
    // A slot of 0 means no list was opened; IsWindow also reports false for a list whose window is
    // already gone.
    return list != 0 && window_.Ui().GetPlatform().IsWindow(list);
}

void LightingPage::OpenEffects() {
    auto* selector = window_.ControlAs<CComboButton>(kEffectSelector);
    if (!selector)
        return;
    // Closes every popup slot first, so no earlier popup stays open beside the list.
    for (int slot = 0; slot < CDlgBase::kPopupSlots; ++slot)
        window_.ClosePopup(slot);
    UiContext& ui = window_.Ui();
    Platform& platform = ui.GetPlatform();
    const Rect anchor = selector->GetRect();
    const Point topLeft = platform.ClientToScreen(window_.Window(), {anchor.left, anchor.top});
    // The anchor is in client coordinates and the popup is placed on the screen. Example: anchor
    // at 900,300 with the client origin at screen 100,50 gives a screen rectangle starting at
    // 1000,350.
    const Rect screen = anchor.Offset(topLeft.x - anchor.left, topLeft.y - anchor.top);
    // At scale 1 this is 189 by 2 + 11 × 22 = 244; each row is scaled on its own, so the height
    // stays a whole number of scaled rows.
    const Size size{ui.Scale(kEffectsWidth), 2 * ui.Scale(1) + kEffects * ui.Scale(kEffectsRow)};
    auto list = std::make_unique<CComboLightingPopup>(ui);
    list->SetChoiceHandler([this](const PopupResult& chosen) {
        EffectChosen(chosen);
    });
    // Marks the selector open before the list appears; the Invalidate below repaints its area in
    // that state.
    selector->SetPopupOpen(true);
    window_.SetPopup(kEffectsSlot, CWndPopup::Open(std::move(list), window_.Window(),
                                                   EffectsRect(screen, size, platform.WorkArea()),
                                                   kMsgEffectSelector, uintptr_t(kEffectSelector)));
    platform.Invalidate(window_.Window(), anchor);
}

// The result is the popup's own and read only during the call.
void LightingPage::EffectChosen(const PopupResult& chosen) {
    // Closing first resets the selector's open state and empties every popup slot before the zone
    // is written.
    CloseEffects();
    if (auto* selector = window_.ControlAs<CComboButton>(kEffectSelector))
        selector->SetValueText(chosen.text);
    LightingZone& zone = Zone();
    zone.Name = chosen.text;
    // The whole mode value is replaced, so the colour slots from then on read the row chosen by
    // the new code's first byte.
    zone.ModeValue = chosen.code.bytes;
    SettingsChanged(window_, pending_);
}

void LightingPage::EffectsDismissed() {
    Platform& platform = window_.Ui().GetPlatform();
    if (const CControlBase* selector = window_.FindControl(kEffectSelector)) {
        const Point cursor = platform.ScreenToClient(window_.Window(), platform.CursorPos());
        // A dismissal caused by pressing the selector itself is remembered here, because the
        // selector's press message arrives only after it.
        closedByPress_ = platform.IsLeftButtonDown() && selector->GetRect().Contains(cursor);
    }
    CloseEffects();
}

void LightingPage::CloseEffects() {
    if (auto* selector = window_.ControlAs<CComboButton>(kEffectSelector)) {
        selector->SetPopupOpen(false);
        window_.Ui().GetPlatform().Invalidate(window_.Window(), selector->GetRect());
    }
    for (int slot = 0; slot < CDlgBase::kPopupSlots; ++slot)
        window_.ClosePopup(slot);
}

// A click toggles the slot when its timer runs out; a double click within that time edits the
// colour instead.
void LightingPage::SlotNotified(int slot, intptr_t code) {
    Platform& platform = window_.Ui().GetPlatform();
    // Timer ids follow slot order from 1: slot 0 uses timer 1 and slot 7 uses timer 8.
    const int timer = kFirstColourSlotTimer + slot;
    if (code == NotifyCode::Released) {
        // A double click stops this timer before it fires, so the slot does not toggle as well as
        // open the palette.
        platform.SetTimer(window_.Window(), timer, kColourSlotMs);
    } else if (code == NotifyCode::DoubleClick) {
        platform.KillTimer(window_.Window(), timer);
        EditSlotColour(slot);
    }
}

bool LightingPage::OnTimer(int id) {
    const int slot = id - kFirstColourSlotTimer;
    // Ids outside 1 to 8 belong to other timers and are left to the caller.
    if (slot < 0 || slot >= kColourSlots)
        return false;
    // Stopped at once, so each click toggles the slot only once.
    window_.Ui().GetPlatform().KillTimer(window_.Window(), id);
    LightingZone& zone = Zone();
    uint8_t& selected = zone.ColorSelected[CurrentEffect(zone)][size_t(slot)];
    // Any nonzero value becomes 0 and 0 becomes 1.
    selected = selected ? 0 : 1;
    SettingsChanged(window_, pending_);
    return true;
}

void LightingPage::EditSlotColour(int slot) {
    ProfileSettings& profile = profiles_[settings_.GetCurrentProfile()];
    const size_t effect = CurrentEffect(profile.Lighting1);
    CColorPaletteDlg palette(window_.Ui(), profile, PaletteTarget::EffectSlot(effect, size_t(slot)),
                             window_.Window());
    // Only OK reports a change; a cancelled palette leaves the pending flags untouched.
    if (palette.DoModal() == DialogResult::Ok)
        SettingsChanged(window_, pending_);
}

LightingZone& LightingPage::Zone() {
    // Looked up on each call, so it follows a change of the current profile.
    return profiles_[settings_.GetCurrentProfile()].Lighting1;
}
