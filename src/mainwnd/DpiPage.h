#pragma once

#include <cstdint>

class CCorvexDlg;
class ProfileSettings;
class ProfileTable;
class SensorTables;
class SettingsStore;
struct PendingFlags;

// The DPI section of the main window: the level switches (the last enabled level stays on;
// switching off the current level moves the mark forward), the level labels (a click makes the
// level current) and the value boxes (a click opens the value dialog the sensor needs). Each
// change goes into the current profile, marks the settings pending and starts the apply timer,
// which sends the DPI block when it differs from what the mouse holds.
class DpiPage {
  public:
    // The window owns the page; the rest is process-wide and outlives it.
    DpiPage(CCorvexDlg& window, ProfileTable& profiles, SettingsStore& settings,
            SensorTables& sensor, PendingFlags& pending);

    // True when the message came from one of the page's level controls; only releases act.
    bool OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

    // A released level control of one kind; the kinds and their handlers are one table in
    // DpiPage.cpp, where each kind of level control (the colour buttons too) gets its row.
    using LevelHandler = void (DpiPage::*)(int level);
    void SwitchReleased(int level);
    void LabelReleased(int level);
    void ValueBoxReleased(int level);

  private:
    ProfileSettings& Profile();
    // The switches' mask and the level marked current into the profile; the pages show them and
    // the mouse gets them soon.
    void StoreLevels(int selected);
    // Settings pending and timer 30, after the pages show the change.
    void ApplySoon();

    CCorvexDlg& window_;
    ProfileTable& profiles_;
    SettingsStore& settings_;
    SensorTables& sensor_;
    PendingFlags& pending_;
};
