#pragma once

#include <cstdint>

class CCorvexDlg;
class ProfileSettings;
class ProfileTable;
class SettingsStore;
struct PendingFlags;

// The performance, power and pointer controls of the main window: the polling radios of both
// layouts, the lift-off radios, the power dial with its two switches, the sensor switches and the
// button that opens the system's mouse settings. Each change is stored in the current profile,
// marks the block it belongs to pending and starts the apply timer.
class PerformancePage {
  public:
    PerformancePage(CCorvexDlg& window, ProfileTable& profiles, SettingsStore& settings,
                    PendingFlags& pending);

    // Once the controls exist: the mouse settings button names Windows only where it opens the
    // Windows control panel.
    void NameMouseSettingsButton();
    // True when the message was the page's.
    bool OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

  private:
    void PollingChosen(int index);
    void LiftOffChosen();
    void SwitchChanged(int control);
    void PowerChosen();
    // The pending flag set, the apply timer started and, unless told otherwise, the pages shown
    // again from the profile.
    void Changed(bool PendingFlags::*flag, bool refresh = true);
    ProfileSettings& Current();

    CCorvexDlg& window_;
    ProfileTable& profiles_;
    SettingsStore& settings_;
    PendingFlags& pending_;
};
