/*
 * Translates between a profile record and the flat PageValues that the main window's page controls
 * show. RefreshPageValues fills the values in four steps: button names, DPI levels, polling
 * layout, the current lighting effect, and the performance pairs read as decimal text.
 * CollectPageValues writes the user-changeable part back: setting pairs through the profile's
 * setters, the DPI mask and selected level, and speed, brightness and direction into several
 * lighting effects. Radio choices live as bits of one shared radio word, which WithGroup updates
 * one group at a time. Any group the profile does not name keeps its bits.
 */
#include "mainwnd/PageValues.h"

#include "mainwnd/MainWindowIds.h"
#include "sensor/SensorTable.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileSettings.h"
#include "text/TextFormat.h"
#include "ui/CPowerManageButton.h"

#include <algorithm>

namespace {

// Setting pairs of the profile record.
enum Pair : size_t {
    // Indexes of setting pairs in the profile record. Number reads each pair's entry at index 1.
    DoubleClickSpeed = 4,
    PointerSpeed = 5,
    AccelerationEnable = 6,
    ScrollWheelSpeed = 7,
    ScrollWheelPageEnable = 8,
    MoveLightingOnOffMode = 15,
    PowerDownTime = 16,
    LiftDetectionHeight = 17,
    KeyDebounce = 18,
    MotionWakeup = 19,
    AngleSnap = 20,
    MotionSync = 21,
    RippleControl = 22,
};

// The effects that share the hidden speed, brightness and direction controls.
constexpr std::array<size_t, 8> kSharedEffects{0, 2, 3, 5, 6, 7, 8, 9};

// Parses the pair's second entry as decimal, so a pair whose value text is "3" gives 3.
int Number(const ProfileSettings& p, size_t pair) {
    return static_cast<int>(TextFormat::ParseDec(p.GetPair(pair, 1)));
}

// Clears every bit of the group and sets the given one, leaving other groups intact. Example: word
// 0b1011, group 0b0011 and bit 0b0001 give 0b1001.
uint32_t WithGroup(uint32_t word, uint32_t group, uint32_t bit) {
    return (word & ~group) | bit;
}

void RefreshDpi(const ProfileSettings& p, const SensorTables& sensor, PageValues& v) {
    v.selectedDpiLevel = p.CurrentDPILevelValue;
    const auto steps = sensor.DpiStepTable();
    for (int i = 0; i < kDpiLevels; ++i) {
        // Bit i of the on/off mask enables level i, so mask 0b00101 enables levels 0 and 2.
        v.levelEnabled[i] = (p.DPIOffOnFlagValue >> i) & 1;
        const uint16_t x = p.XYSettingX[i];
        // An X index past the sensor's step table shows 0 rather than reading outside the table.
        v.labelValue[i] = x < steps.size() ? steps[x] : 0;
        v.labelColour[i] = i == v.selectedDpiLevel ? kSelectedLevelColour : kLevelColour;
        v.labelDisabled[i] = !v.levelEnabled[i];
        v.levelColour[i] = p.DPILevelIndication[i];
        v.valueX[i] = x;
        v.valueY[i] = p.XYSettingY[i];
    }
}

void ShowRange(PageValues& v, int first, int count, bool shown) {
    for (int id = first; id < first + count; ++id)
        v.pollingShown[id] = shown;
}

void RefreshPolling(const ProfileSettings& p, int maxRateClass, PageValues& v) {
    const int index = p.PollingRateValue[0];
    // Rate classes 8 and 4 use the radio list. Any other class, including 1 before the mouse
    // reports, uses the picture layout.
    const bool list = maxRateClass == 8 || maxRateClass == 4;
    if (list) {
        // The stored index is clamped to the layout's last radio. For example, index 6 under class
        // 4 selects bit 1 << 5.
        const int last = maxRateClass == 8 ? 6 : 5;
        v.radioWord = WithGroup(v.radioWord, RadioGroup::PollingList, 1u << std::min(index, last));
        ShowRange(v, kFirstPollingRadio, kPollingListRates, true);
        ShowRange(v, kFirstPollingCaption, kPollingListRates, true);
        // The last list radio and its caption appear only for class 8.
        v.pollingShown[kFirstPollingRadio + kPollingListRates - 1] =
            v.pollingShown[kFirstPollingCaption + kPollingListRates - 1] = maxRateClass == 8;
        ShowRange(v, kFirstPollingPicture, kPollingPictureRates, false);
        ShowRange(v, kFirstPollingPictureCaption, kPollingPictureRates, false);
        return;
    }
    // The index is clamped the same way for the pictures.
    const int picture = std::min(index, kPollingPictureRates - 1);
    v.radioWord = WithGroup(v.radioWord, RadioGroup::PollingPicture,
                            RadioGroup::PollingPictureFirst << picture);
    ShowRange(v, kFirstPollingRadio, kPollingListRates, false);
    ShowRange(v, kFirstPollingCaption, kPollingListRates, false);
    ShowRange(v, kFirstPollingPicture, kPollingPictureRates, true);
    // All pictures are shown, but only the chosen picture's caption.
    for (int i = 0; i < kPollingPictureRates; ++i)
        v.pollingShown[kFirstPollingPictureCaption + i] = i == picture;
}

void RefreshLighting(const ProfileSettings& p, PageValues& v) {
    const LightingZone& zone = p.Lighting1;
    // A stored mode past the effect table is clamped to the last effect, so every per-effect array
    // below stays in range.
    const size_t e = std::min<size_t>(zone.ModeValue[0], LightingZone::kEffects - 1);
    v.effectName = zone.Name;
    for (int i = 0; i < kColourSlots; ++i) {
        v.slotColour[i] = zone.FixedColor[e][i];
        v.slotChecked[i] = zone.ColorSelected[e][i] != 0;
    }
    v.speedStop = zone.Speed[e];
    // The label counts from one: stop 0 shows "1".
    v.speedLabel = TextFormat::Dec(v.speedStop + 1);
    v.brightnessStop = zone.Brightness[e];
    // Each stop is worth 25 percent, so stop 0 shows "25%" and stop 3 shows "100%".
    v.brightnessLabel = TextFormat::Dec((v.brightnessStop + 1) * 25) + u"%";
    v.radioWord =
        WithGroup(v.radioWord, RadioGroup::Direction,
                  zone.Direction[e] != 0 ? RadioGroup::DirectionUp : RadioGroup::DirectionDown);
}

void RefreshPerformance(const ProfileSettings& p, const LanguageTexts& texts, PageValues& v) {
    // Height 1 selects the low radio. Any other value, including unparsable text, selects high.
    v.radioWord = WithGroup(v.radioWord, RadioGroup::LiftOff,
                            Number(p, LiftDetectionHeight) == 1 ? RadioGroup::LiftOffLow
                                                                : RadioGroup::LiftOffHigh);
    v.debounceStop = Number(p, KeyDebounce);
    v.radioWord = WithGroup(v.radioWord, RadioGroup::WheelMode,
                            Number(p, ScrollWheelPageEnable) == 1 ? RadioGroup::WheelPage
                                                                  : RadioGroup::WheelLine);
    v.motionLighting = Number(p, MoveLightingOnOffMode) == 1;
    v.motionWakeup = Number(p, MotionWakeup) == 1;
    v.angleSnap = Number(p, AngleSnap) == 1;
    v.motionSync = Number(p, MotionSync) == 1;
    v.rippleControl = Number(p, RippleControl) == 1;
    v.powerValue = Number(p, PowerDownTime);
    // When the dial has no wedge for this value, powerWedge keeps its previous wedge, while the
    // label still shows the number.
    if (const auto wedge = PowerWedgeOf(v.powerValue))
        v.powerWedge = *wedge;
    v.powerLabel =
        texts.Get(kTextPowerBefore) + TextFormat::Dec(v.powerValue) + texts.Get(kTextPowerAfter);
    v.wheelSpeedStop = Number(p, ScrollWheelSpeed);
    v.pointerSpeedStop = Number(p, PointerSpeed);
    v.doubleClickStop = Number(p, DoubleClickSpeed);
    v.acceleration = Number(p, AccelerationEnable) == 1;
}

} // namespace

// Returns the position of the value in the dial's value list, or nothing when the value is absent.
std::optional<int> PowerWedgeOf(int value) {
    const auto& values = CPowerManageButton::kValues;
    const auto it = std::find(values.begin(), values.end(), value);
    if (it == values.end())
        return std::nullopt;
    return static_cast<int>(it - values.begin());
}

void RefreshPageValues(const ProfileSettings& profile, const SensorTables& sensor, int maxRateClass,
                       const LanguageTexts& texts, PageValues& values) {
    // Only as many keys as buttonNames holds are copied.
    for (size_t k = 0; k < values.buttonNames.size(); ++k)
        values.buttonNames[k] = profile.Keys[k].Name;
    RefreshDpi(profile, sensor, values);
    RefreshPolling(profile, maxRateClass, values);
    RefreshLighting(profile, values);
    RefreshPerformance(profile, texts, values);
}

void CollectPageValues(const PageValues& v, ProfileSettings& p) {
    // Each radio group is tested by masking the word, so bits of other groups never affect the
    // result.
    p.SetScrollWheelPageEnable((v.radioWord & RadioGroup::WheelMode) == RadioGroup::WheelPage ? 1
                                                                                              : 0);
    p.SetMoveLightingOnOffMode(v.motionLighting);
    p.SetMotionWakeup(v.motionWakeup);
    p.SetAngleSnap(v.angleSnap);
    p.SetMotionSync(v.motionSync);
    p.SetRippleControl(v.rippleControl);
    p.SetPowerDownTime(v.powerValue);
    p.SetScrollWheelSpeed(v.wheelSpeedStop);
    // The page has no tilt control: tilt follows the wheel.
    p.SetTiltSpeed(v.wheelSpeedStop);
    p.SetPointerSpeed(v.pointerSpeedStop);
    p.SetDoubleClickSpeed(v.doubleClickStop);
    p.CurrentDPILevelValue = static_cast<uint8_t>(v.selectedDpiLevel);
    // The mask is rebuilt from scratch, so bit i mirrors levelEnabled[i] and any stored bits above
    // kDpiLevels are cleared.
    uint8_t mask = 0;
    for (int i = 0; i < kDpiLevels; ++i)
        mask |= v.levelEnabled[i] ? uint8_t(1u << i) : uint8_t(0);
    p.DPIOffOnFlagValue = mask;
    LightingZone& zone = p.Lighting1;
    // Clamped as in RefreshLighting, so the write lands on the effect that was shown.
    const size_t current = std::min<size_t>(zone.ModeValue[0], LightingZone::kEffects - 1);
    const uint8_t up = (v.radioWord & RadioGroup::Direction) == RadioGroup::DirectionUp ? 1 : 0;
    // The single speed, brightness and direction go into the current effect and into every effect
    // listed in kSharedEffects. Any other effect keeps its own values.
    auto store = [&](size_t e) {
        zone.Speed[e] = static_cast<uint8_t>(v.speedStop);
        zone.Brightness[e] = static_cast<uint8_t>(v.brightnessStop);
        zone.Direction[e] = up;
    };
    store(current);
    for (size_t e : kSharedEffects)
        store(e);
    p.SetAccelerationEnable(v.acceleration);
    // The low radio writes 1; any other lift-off state writes 2.
    p.SetLiftDetectionHeight((v.radioWord & RadioGroup::LiftOff) == RadioGroup::LiftOffLow ? 1 : 2);
    p.SetKeyDebounce(v.debounceStop);
}
