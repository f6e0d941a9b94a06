#pragma once

#include <cstdint>

class CCorvexDlg;
struct PendingFlags;
struct PopupResult;
class ProfileTable;
class SettingsStore;
struct LightingZone;

// The lighting section of the main window: the effect selector opens the list of the eleven
// effects below itself; a choice stores the effect's name and code in the current profile and
// marks it for upload. The colour slots (kept hidden with the other value controls) toggle on
// a click once their timer has run, so that a double click can open the palette on the slot's
// colour instead.
class LightingPage {
  public:
    LightingPage(CCorvexDlg& window, ProfileTable& profiles, SettingsStore& settings,
                 PendingFlags& pending);

    // True when the message was the page's.
    bool OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // Timers 1 to 8: slot n - 1 toggles. True when the timer was the page's; it has stopped.
    bool OnTimer(int id);

  private:
    void SelectorNotified(intptr_t code);
    void OpenEffects();
    bool EffectsOpen() const;
    void EffectChosen(const PopupResult& chosen);
    void EffectsDismissed();
    void CloseEffects();
    void SlotNotified(int slot, intptr_t code);
    void EditSlotColour(int slot);
    LightingZone& Zone();

    CCorvexDlg& window_;
    ProfileTable& profiles_;
    SettingsStore& settings_;
    PendingFlags& pending_;
    // The list lost the activation to a press on the selector, which arrives after it.
    bool closedByPress_ = false;
    // The press on the selector found the list open, or closed it: its release only closes it.
    bool pressCloses_ = false;
};
