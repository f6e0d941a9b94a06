/*
 * Turns a profile into the byte images the device commands send: button codes, DPI levels with
 * sensor registers, level colours, polling rate, lift-off, debounce, lighting, and the power and
 * motion options. Numeric options come from the profile's pairs, read as decimal from column 1 and
 * cut to one byte.
 */
#include "device/BlockImages.h"

#include "sensor/SensorTable.h"
#include "settings/ProfileSettings.h"
#include "text/TextFormat.h"

namespace {

// Positions of the numeric pairs the commands read.
enum Pair : size_t {
    // Indices into the profile's numeric pairs.
    kMoveLightingOnOffMode = 15,
    kPowerDownTime = 16,
    kLiftDetectionHeight = 17,
    kKeyDebounce = 18,
    kMotionWakeup = 19,
    kAngleSnap = 20,
    kMotionSync = 21,
    kRippleControl = 22,
};

// Polling indices 0 to 5 map to these codes; any higher index sends kFastestPollingCode.
constexpr std::array<uint8_t, 6> kPollingCodes{0x08, 0x04, 0x02, 0x01, 0x11, 0x12};
constexpr uint8_t kFastestPollingCode = 0x14;
constexpr size_t kSentDpiLevels = 6;
// Six levels of two bytes make 12, then four zero bytes, so the Y registers start at offset 2 + 16
// = 18.
constexpr size_t kRegisterBytes = 16; // six registers and four zero bytes
constexpr size_t kDirectionEffect = 2;

int64_t PairNumber(const ProfileSettings& profile, size_t pair) {
    return TextFormat::ParseDec(profile.GetPair(pair, 1));
}

uint8_t PairLowByte(const ProfileSettings& profile, size_t pair) {
    // Only the low 8 bits remain: 300 becomes 44.
    return static_cast<uint8_t>(PairNumber(profile, pair));
}

// Low byte first for each register; only the first six of the eight steps are sent.
void PutRegisters(uint8_t* out, const std::array<uint16_t, 8>& steps, const SensorTables& sensor) {
    for (size_t level = 0; level < kSentDpiLevels; ++level) {
        const uint16_t reg = sensor.StepRegister(steps[level]);
        out[level * 2] = static_cast<uint8_t>(reg);
        out[level * 2 + 1] = static_cast<uint8_t>(reg >> 8);
    }
}

} // namespace

ButtonImage BuildButtonImage(const ProfileSettings& profile) {
    // Three bytes per key, in key order.
    ButtonImage image{};
    for (size_t key = 0; key < ProfileSettings::kKeyCount; ++key)
        for (size_t b = 0; b < 3; ++b)
            image[key * 3 + b] = profile.Keys[key].Value.bytes[b];
    return image;
}

DpiImage BuildDpiImage(const ProfileSettings& profile, const SensorTables& sensor) {
    DpiImage image{};
    // Byte 0 is the current level and byte 1 the on/off flag; the X registers start at 2 and the Y
    // registers at 18.
    image[0] = profile.CurrentDPILevelValue;
    image[1] = profile.DPIOffOnFlagValue;
    PutRegisters(&image[2], profile.XYSettingX, sensor);
    PutRegisters(&image[2 + kRegisterBytes], profile.XYSettingY, sensor);
    return image;
}

DpiColourImage BuildDpiColourImage(const ProfileSettings& profile) {
    DpiColourImage image{};
    for (size_t level = 0; level < ProfileSettings::kDpiLevels; ++level) {
        const Colour c = profile.DPILevelIndication[level];
        // The colour's low byte is red, so each level is sent as red, green, blue.
        image[level * 3] = static_cast<uint8_t>(c);
        image[level * 3 + 1] = static_cast<uint8_t>(c >> 8);
        image[level * 3 + 2] = static_cast<uint8_t>(c >> 16);
    }
    return image;
}

uint8_t PollingRateCode(uint8_t index) {
    return index < kPollingCodes.size() ? kPollingCodes[index] : kFastestPollingCode;
}

uint8_t BuildPollingRateImage(const ProfileSettings& profile) {
    return PollingRateCode(profile.PollingRateValue[0]);
}

uint8_t BuildLiftOffImage(const ProfileSettings& profile) {
    // A height of 1 sends 1; any other value sends 2.
    return PairNumber(profile, kLiftDetectionHeight) == 1 ? 1 : 2;
}

uint8_t BuildDebounceImage(const ProfileSettings& profile) {
    return PairLowByte(profile, kKeyDebounce);
}

LightingImage BuildLightingImage(const ProfileSettings& profile) {
    const LightingZone& zone = profile.Lighting1;
    const uint8_t effect = zone.ModeValue[0];
    // An effect index the tables do not hold is sent with the levels of none.
    const bool known = effect < LightingZone::kEffects;
    const unsigned brightness = known ? zone.Brightness[effect] : 0;
    const unsigned speed = known ? zone.Speed[effect] : 0;
    // The high nibble is brightness + 1 and the low nibble (speed + 1) mod 16: brightness 2 and
    // speed 3 give 3 * 16 + 4 = 52.
    return {0, effect, static_cast<uint8_t>((brightness + 1) * 16 + (speed + 1) % 16),
            zone.Direction[kDirectionEffect]};
}

OptionImage BuildPowerImage(const ProfileSettings& profile) {
    // Sent in this order: power-down time, motion wakeup, lighting on/off mode.
    return {PairLowByte(profile, kPowerDownTime), PairLowByte(profile, kMotionWakeup),
            PairLowByte(profile, kMoveLightingOnOffMode)};
}

OptionImage BuildMotionImage(const ProfileSettings& profile) {
    return {PairLowByte(profile, kAngleSnap), PairLowByte(profile, kMotionSync),
            PairLowByte(profile, kRippleControl)};
}
