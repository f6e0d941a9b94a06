#include "mainwnd/DpiPage.h"

#include "device/DeviceSync.h"
#include "mainwnd/CCorvexDlg.h"
#include "mainwnd/CDPIValueSettingDlg.h"
#include "mainwnd/CDPIValueSyncSettingDlg.h"
#include "mainwnd/DpiLevelSwitch.h"
#include "mainwnd/MainWindowIds.h"
#include "sensor/SensorTable.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"
#include "ui/CCheckButton.h"
#include "ui/CLevelBar.h"
#include "ui/UiContext.h"

#include <array>

namespace {

struct LevelControls {
    int first; // the control of level 0; level i is first + i
    DpiPage::LevelHandler released;
};

constexpr std::array<LevelControls, 3> kLevelControls{{
    {kFirstDpiSwitch, &DpiPage::SwitchReleased},
    {kFirstDpiLabel, &DpiPage::LabelReleased},
    {kFirstDpiValueBox, &DpiPage::ValueBoxReleased},
}};

} // namespace

DpiPage::DpiPage(CCorvexDlg& window, ProfileTable& profiles, SettingsStore& settings,
                 SensorTables& sensor, PendingFlags& pending)
    : window_(window), profiles_(profiles), settings_(settings), sensor_(sensor),
      pending_(pending) {}

bool DpiPage::OnMessage(uint32_t message, uintptr_t, intptr_t lParam) {
    for (const LevelControls& kind : kLevelControls) {
        const int level = int(message) - kind.first;
        if (level < 0 || level >= kDpiLevels)
            continue;
        if (lParam == NotifyCode::Released)
            (this->*kind.released)(level);
        return true;
    }
    return false;
}

ProfileSettings& DpiPage::Profile() {
    return profiles_[settings_.GetCurrentProfile()];
}

void DpiPage::ApplySoon() {
    pending_.settings = true;
    window_.Ui().GetPlatform().SetTimer(window_.Window(), kTimerApply,
                                        int(DeviceSync::kApplyTimerMs));
}

// The section's part of CollectPages. The whole of it would also copy the hidden lighting
// controls over the effects that share them, which on a fresh profile turns the wave's
// direction and sends the lighting: a change the user did not make.
void DpiPage::StoreLevels(int selected) {
    ProfileSettings& profile = Profile();
    uint8_t mask = 0;
    for (int i = 0; i < kDpiLevels; ++i)
        if (const auto* level = window_.ControlAs<CCheckButton>(kFirstDpiSwitch + i))
            mask |= level->GetCheck() ? uint8_t(1u << i) : uint8_t(0);
    profile.DPIOffOnFlagValue = mask;
    profile.CurrentDPILevelValue = uint8_t(selected);
    window_.RefreshPages();
    ApplySoon();
}

// The switch has toggled itself before it reported the release.
void DpiPage::SwitchReleased(int level) {
    std::array<CCheckButton*, kDpiLevels> switches{};
    for (int i = 0; i < kDpiLevels; ++i)
        if (!(switches[size_t(i)] = window_.ControlAs<CCheckButton>(kFirstDpiSwitch + i)))
            return;
    CCheckButton& pressed = *switches[size_t(level)];
    const LevelSwitchOutcome outcome = LevelSwitched(
        Profile().DPIOffOnFlagValue, level, pressed.GetCheck(), window_.SelectedDpiLevel());
    if (outcome.checkAgain) {
        pressed.SetCheck(true);
        window_.Ui().GetPlatform().Invalidate(window_.Window(), pressed.GetRect());
        return;
    }
    StoreLevels(outcome.selected);
}

// The label of a disabled level ignores the pointer; one reached otherwise changes nothing
// either, nor does the label of the current level.
void DpiPage::LabelReleased(int level) {
    const bool enabled = ((Profile().DPIOffOnFlagValue >> level) & 1) != 0;
    if (level >= kShownDpiLevels || !enabled || level == window_.SelectedDpiLevel())
        return;
    StoreLevels(level);
}

void DpiPage::ValueBoxReleased(int level) {
    auto* box = window_.ControlAs<CLevelBar>(kFirstDpiValueBox + level);
    const auto steps = sensor_.DpiStepTable();
    if (!box || steps.empty())
        return;
    const bool separate = sensor_.SeparateXYDpi();
    int result = DialogResult::Cancel;
    if (separate) {
        CDPIValueSyncSettingDlg dialog(window_.Ui(), window_.Window(), *box, steps);
        result = dialog.DoModal();
    } else {
        CDPIValueSettingDlg dialog(window_.Ui(), window_.Window(), *box, steps);
        result = dialog.DoModal();
    }
    if (result != DialogResult::Ok)
        return;
    ProfileSettings& profile = Profile();
    profile.XYSettingX[size_t(level)] = uint16_t(box->Level());
    profile.XYSettingY[size_t(level)] = uint16_t(separate ? box->SecondValue() : box->Level());
    window_.RefreshPages();
    ApplySoon();
}
