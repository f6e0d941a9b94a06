#pragma once

#include <cstdint>

class CCorvexDlg;
class DeviceServices;
class ProfileTable;
class SettingsStore;

// The main window's device services and its web link: the pair button opens the pairing
// dialog (and answers its request), the reset button offers the factory reset, the link opens
// the address it shows.
class ServiceControls {
  public:
    // The window owns the controls; without `device` (a window without a device link) the pair
    // and reset buttons do nothing.
    ServiceControls(CCorvexDlg& window, ProfileTable& profiles, SettingsStore& settings,
                    DeviceServices* device);

    // True when the message was theirs.
    bool OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

    // Button 2045. Without a reachable mouse the offline notice opens instead. Once confirmed:
    // FactoryReset, profiles 0 to 2 back to their defaults under their names and written to
    // their files, profile 0 current, the caches primed, the progress dialog.
    void OfferFactoryReset();
    // Button 2054: the pairing dialog, modal.
    void OpenPairing();

  private:
    CCorvexDlg& window_;
    ProfileTable& profiles_;
    SettingsStore& settings_;
    DeviceServices* device_;
};
