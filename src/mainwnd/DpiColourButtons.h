#pragma once

#include <cstdint>

class CCorvexDlg;
struct PendingFlags;
class ProfileTable;
class SettingsStore;

// The indicator colour buttons of the DPI levels: a release opens the colour palette on the
// level's colour of the current profile; a confirmed colour is shown and marked for upload,
// a closed palette changes nothing.
class DpiColourButtons {
  public:
    DpiColourButtons(CCorvexDlg& window, ProfileTable& profiles, SettingsStore& settings,
                     PendingFlags& pending);

    // True when the message was a colour button's.
    bool OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

  private:
    void Edit(int level);

    CCorvexDlg& window_;
    ProfileTable& profiles_;
    SettingsStore& settings_;
    PendingFlags& pending_;
};
