/*
 * Turns profile settings into the three OSD text lines and owns the OSD window's lifetime. Show
 * creates the window and a repeating timer on the first call and resets the countdown on every
 * call. OnTimer counts down; at zero it kills the timer, destroys the window and returns true. The
 * timer belongs to timerWindow_, so that window's handler must pass kTimerId ticks on to OnTimer.
 */
#include "dialogs/OnScreenDisplay.h"

#include "sensor/SensorTable.h"
#include "settings/ProfileSettings.h"

#include <string>

namespace {

std::u16string Ascii(const std::string& text) {
    // Each char widens to one UTF-16 unit, which holds for the ASCII digits and letters built
    // here.
    return {text.begin(), text.end()};
}

const char16_t* PollingRateText(uint8_t index) {
    static constexpr const char16_t* kRates[] = {u"125Hz",  u"250Hz",  u"500Hz",
                                                 u"1000Hz", u"2000Hz", u"4000Hz"};
    // Indexes 0 to 5 pick from the table; any higher index shows "8000Hz".
    return index < std::size(kRates) ? kRates[index] : u"8000Hz";
}

} // namespace

OsdLines OsdLinesFor(const ProfileSettings& profile, const SensorTables& sensor) {
    const unsigned level = profile.CurrentDPILevelValue;
    // An out-of-range level reads the first level's step, while the label still shows level + 1.
    // For example, level 2 gives "DPI-3".
    const unsigned shown = level < ProfileSettings::kDpiLevels ? level : 0;
    const auto steps = sensor.DpiStepTable();
    const unsigned step = profile.XYSettingX[shown];
    // The DPI is the step table entry times 50: an entry of 32 gives 1600. An unknown step shows
    // 0.
    const uint32_t dpi = step < steps.size() ? 50 * steps[step] : 0;
    return {Ascii("DPI-" + std::to_string(level + 1)), Ascii(std::to_string(dpi)),
            PollingRateText(profile.PollingRateValue[0])};
}

OnScreenDisplay::OnScreenDisplay(Platform& platform, WindowId timerWindow, COSDDialog::Style style,
                                 std::function<std::u16string()> profileName)
    : platform_(platform), timerWindow_(timerWindow), style_(std::move(style)),
      profileName_(std::move(profileName)) {}

void OnScreenDisplay::Show(OsdLines lines) {
    // Only the first Show after a close builds the window and starts the timer; later calls reuse
    // both.
    if (!dialog_) {
        dialog_ = std::make_unique<COSDDialog>(platform_, style_, profileName_);
        dialog_->Create();
        platform_.SetTimer(timerWindow_, kTimerId, kPeriodMs);
    }
    // The countdown restarts on each Show, so the window closes kCountdown + 1 ticks after the
    // last Show.
    countdown_ = kCountdown;
    dialog_->SetLines(std::move(lines));
}

bool OnScreenDisplay::OnTimer() {
    if (countdown_ > 0) {
        --countdown_;
        return false;
    }
    platform_.KillTimer(timerWindow_, kTimerId);
    // Resetting dialog_ runs ~COSDDialog, which destroys the window, so the next Show builds a
    // fresh one.
    dialog_.reset();
    return true;
}
