/*
 * Handles the messages for the polling, lift-off, switch, power-dial and mouse-settings controls
 * of the main window. OnMessage sends each control's release to one handler. The handler writes
 * the change into the profile chosen by the settings store's current index. Changed then sets the
 * matching PendingFlags member and starts the apply timer, and usually refreshes all pages from
 * the profile. The radio handlers read the choice from the process-wide radio word rather than
 * from the control. Switch handling is table-driven: each row pairs a control with a setter and a
 * pending block.
 */
#include "mainwnd/PerformancePage.h"

#include "device/DeviceSync.h"
#include "mainwnd/CCorvexDlg.h"
#include "mainwnd/MainWindowIds.h"
#include "mainwnd/MainWindowSections.h"
#include "settings/ProfileSettings.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"
#include "ui/CCheckButton.h"
#include "ui/CPowerManageButton.h"
#include "ui/UiContext.h"

#include <array>

namespace {

// The names the radios store with the rate, index 0 to 6.
constexpr std::array<const char16_t*, kPollingListRates> kRateNames{
    u"125HZ", u"250HZ", u"500HZ", u"1000HZ", u"2000HZ", u"4000HZ", u"8000HZ"};

// "LiftDetectionHeight" of the two radios.
constexpr int kLiftOffLow = 1;
constexpr int kLiftOffHigh = 2;

// A language file seeded before this text existed lacks it.
constexpr const char16_t* kMouseSettingsFallback = u"Mouse settings";

// A switch, the record field it writes and the block that field is sent in.
struct SwitchRow {
    int control;
    void (ProfileSettings::*store)(int);
    bool PendingFlags::*pending;
};

// The two power switches mark the power block. Angle snap, motion sync and ripple mark the motion
// block.
constexpr std::array<SwitchRow, 5> kSwitches{{
    {kMotionLightingSwitch, &ProfileSettings::SetMoveLightingOnOffMode, &PendingFlags::power},
    {kMotionWakeupSwitch, &ProfileSettings::SetMotionWakeup, &PendingFlags::power},
    {kAngleSnapSwitch, &ProfileSettings::SetAngleSnap, &PendingFlags::motion},
    {kMotionSyncSwitch, &ProfileSettings::SetMotionSync, &PendingFlags::motion},
    {kRippleSwitch, &ProfileSettings::SetRippleControl, &PendingFlags::motion},
}};

// A linear search; null means the id is not a switch, which is how OnMessage tells switch messages
// from others.
const SwitchRow* FindSwitch(int control) {
    for (const SwitchRow& row : kSwitches)
        if (row.control == control)
            return &row;
    return nullptr;
}

bool IsIn(int id, int first, int count) {
    return id >= first && id < first + count;
}

// The selected bit of a group as a rate index; a word with none of the lower bits gives the
// group's last rate.
int IndexOfBit(uint32_t bits, uint32_t first, int count) {
    // Only the first count-1 bits are tested, so any other word, including zero or several bits,
    // gives the last index. With first 1 and count 7: 0b100 gives 2 and 0 gives 6.
    for (int i = 0; i + 1 < count; ++i)
        if (bits == first << i)
            return i;
    return count - 1;
}

} // namespace

PerformancePage::PerformancePage(CCorvexDlg& window, ProfileTable& profiles,
                                 SettingsStore& settings, PendingFlags& pending)
    : window_(window), profiles_(profiles), settings_(settings), pending_(pending) {}

void PerformancePage::NameMouseSettingsButton() {
    CControlBase* button = window_.FindControl(kPointerSettingsButton);
    if (!button)
        return;
    UiContext& ui = window_.Ui();
    if (ui.GetPlatform().MouseSettingsAreWindows())
        return button->SetText(ui.Text(kTextPointerSettings));
    const std::u16string& text = ui.Text(kTextMouseSettings);
    button->SetText(text.empty() ? kMouseSettingsFallback : text);
}

bool PerformancePage::OnMessage(uint32_t message, uintptr_t, intptr_t lParam) {
    const int id = int(message);
    // Only a release acts. A press on one of these controls is still claimed, so the function
    // returns true without doing anything.
    const bool released = lParam == NotifyCode::Released;
    const uint32_t word = window_.Ui().RadioGroups().Word();
    if (IsIn(id, kFirstPollingPicture, kPollingPictureRates)) {
        if (released)
            PollingChosen(IndexOfBit(word & RadioGroup::PollingPicture,
                                     RadioGroup::PollingPictureFirst, kPollingPictureRates));
    } else if (IsIn(id, kFirstPollingRadio, kPollingListRates)) {
        if (released)
            PollingChosen(IndexOfBit(word & RadioGroup::PollingList, 1, kPollingListRates));
    } else if (IsIn(id, kFirstLiftOffRadio, 2)) {
        if (released)
            LiftOffChosen();
    } else if (FindSwitch(id)) {
        if (released)
            SwitchChanged(id);
    } else if (id == kPowerDial) {
        if (released)
            PowerChosen();
    } else if (id == kPointerSettingsButton) {
        if (released)
            window_.Ui().GetPlatform().OpenMouseSettings();
    } else {
        return false;
    }
    return true;
}

void PerformancePage::PollingChosen(int index) {
    ProfileSettings& profile = Current();
    // The rate index goes in the first byte and the other two bytes are zeroed. The stored name is
    // the kRateNames entry at the same index.
    profile.PollingRateValue = {uint8_t(index), 0, 0};
    profile.PollingRateName = kRateNames[size_t(index)];
    Changed(&PendingFlags::settings);
}

// The radio word already holds the choice. Only the distance is stored: collecting all pages
// here would also write the hidden lighting controls over the effects that share them, and send
// a lighting the user never touched.
void PerformancePage::LiftOffChosen() {
    // Both radios are invalidated because no page refresh follows, so the radio losing its
    // selection must repaint as well.
    for (int id = kFirstLiftOffRadio; id < kFirstLiftOffRadio + 2; ++id)
        if (const CControlBase* radio = window_.FindControl(id))
            window_.Ui().GetPlatform().Invalidate(window_.Window(), radio->GetRect());
    const uint32_t word = window_.Ui().RadioGroups().Word();
    Current().SetLiftDetectionHeight(
        (word & RadioGroup::LiftOff) == RadioGroup::LiftOffLow ? kLiftOffLow : kLiftOffHigh);
    Changed(&PendingFlags::settings, false);
}

void PerformancePage::SwitchChanged(int control) {
    const SwitchRow* row = FindSwitch(control);
    const auto* check = window_.ControlAs<CCheckButton>(control);
    if (!row || !check)
        return;
    (Current().*row->store)(check->GetCheck() ? 1 : 0);
    Changed(row->pending);
}

void PerformancePage::PowerChosen() {
    // Nothing is stored or marked when the dial control is missing.
    if (const auto* dial = window_.ControlAs<CPowerManageButton>(kPowerDial)) {
        Current().SetPowerDownTime(dial->Value());
        Changed(&PendingFlags::power);
    }
}

void PerformancePage::Changed(bool PendingFlags::*flag, bool refresh) {
    // Flags only accumulate here. Several changes before the timer fires leave several blocks
    // pending.
    pending_.*flag = true;
    // Every change sets the same timer id, kTimerApply.
    window_.Ui().GetPlatform().SetTimer(window_.Window(), kTimerApply,
                                        int(DeviceSync::kApplyTimerMs));
    if (refresh)
        window_.RefreshPages();
}

ProfileSettings& PerformancePage::Current() {
    // Indexed by the settings store's current profile number, so after a profile switch every
    // later write goes to the new profile.
    return profiles_[settings_.GetCurrentProfile()];
}
