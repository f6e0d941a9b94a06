/*
 * Declares the in-memory form of one mouse profile: 23 text key/value pairs, 16 key assignments, a
 * polling rate, two lighting zones and a DPI block of eight levels. Numeric settings kept in the
 * pairs are changed through named setters that map to fixed pair positions. The remaining fields
 * are raw bytes and colours, filled with defaults by the Reset functions.
 */
#pragma once

#include "colour/Colour.h"
#include "settings/DpiResetSteps.h"
#include "settings/KeyAssignment.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class LanguageTexts;

struct TextPair {
    std::u16string key;
    std::u16string value;
};

struct LightingZone {
    // Per-effect arrays are indexed by effect number 0 to 10; a reset touches only effects 0 to 9.
    static constexpr size_t kEffects = 11;
    static constexpr size_t kSlots = 10;

    uint8_t OffOn = 0;
    std::u16string Name;
    std::array<uint8_t, 3> ModeValue{};
    std::array<uint8_t, kEffects> Speed{};
    std::array<uint8_t, kEffects> Brightness{};
    std::array<uint8_t, kEffects> Direction{};
    // Indexed [effect][slot]; a 1 marks a selected slot, parallel to FixedColor.
    std::array<std::array<uint8_t, kSlots>, kEffects> ColorSelected{};
    std::array<std::array<Colour, kSlots>, kEffects> FixedColor{};
};

// The second zone is only reset and stored.
struct SimpleLightingZone {
    uint8_t OffOn = 0;
    std::u16string Name;
    std::array<uint8_t, 3> ModeValue{};
    uint8_t Speed = 0;
    uint8_t Brightness = 0;
    Colour FixedColor = 0;
};

// One profile of the mouse.
class ProfileSettings {
  public:
    static constexpr size_t kPairCount = 23;
    static constexpr size_t kKeyCount = 16;
    static constexpr size_t kDpiLevels = 8;

    // Position matters here: the setters below and the pair defaults address entries by index,
    // e.g. 4 is DoubleClickSpeed.
    std::array<TextPair, kPairCount> SettingPairs;
    std::array<KeyAssignment, kKeyCount> Keys;
    std::u16string PollingRateName;
    std::array<uint8_t, 3> PollingRateValue{};
    LightingZone Lighting1;
    SimpleLightingZone Lighting2;
    uint8_t DPIOffOnFlagValue = 0;
    // Per-level DPI step values for the X and Y axes, replaced together by ResetDpi when steps are
    // known.
    std::array<uint16_t, kDpiLevels> XYSettingX{};
    std::array<uint16_t, kDpiLevels> XYSettingY{};
    uint8_t CurrentDPILevelValue = 0;
    std::array<Colour, kDpiLevels> DPILevelIndication{};
    uint8_t AngleSnapValue = 0;
    uint8_t LiftDetectionValue = 0;

    // The index only chooses the default profile name.
    void Reset(unsigned index, const LanguageTexts& texts, const DpiResetSteps& steps);
    // `steps` are those of the current sensor model; without them the step indices stay.
    void ResetDpi(const DpiResetSteps& steps);

    // Key (part 0) or value (part 1); empty for an index of 23 or more.
    std::u16string GetPair(size_t index, int part) const;
    KeyAssignment* GetKey(size_t index);
    const KeyAssignment* GetKey(size_t index) const;

    std::u16string GetPollingRateName() const { return PollingRateName; }
    std::u16string GetLighting1Name() const { return Lighting1.Name; }
    std::u16string GetLighting2Name() const { return Lighting2.Name; }

    // Pair positions follow the default table: setters cover 4 to 9 and 15 to 22, while pairs 0 to
    // 3 and 10 to 14 have no setter here.
    void SetDoubleClickSpeed(int v) { SetPairNumber(4, v); }
    void SetPointerSpeed(int v) { SetPairNumber(5, v); }
    void SetAccelerationEnable(int v) { SetPairNumber(6, v); }
    void SetScrollWheelSpeed(int v) { SetPairNumber(7, v); }
    void SetScrollWheelPageEnable(int v) { SetPairNumber(8, v); }
    void SetTiltSpeed(int v) { SetPairNumber(9, v); }
    void SetMoveLightingOnOffMode(int v) { SetPairNumber(15, v); }
    void SetPowerDownTime(int v) { SetPairNumber(16, v); }
    void SetLiftDetectionHeight(int v) { SetPairNumber(17, v); }
    void SetKeyDebounce(int v) { SetPairNumber(18, v); }
    void SetMotionWakeup(int v) { SetPairNumber(19, v); }
    void SetAngleSnap(int v) { SetPairNumber(20, v); }
    void SetMotionSync(int v) { SetPairNumber(21, v); }
    void SetRippleControl(int v) { SetPairNumber(22, v); }

  private:
    void SetPairNumber(size_t index, int value);
    void ResetPairs(unsigned index, const LanguageTexts& texts);
    void ResetKeys(const LanguageTexts& texts);
    void ResetLighting(const LanguageTexts& texts);
};
