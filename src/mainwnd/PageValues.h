#pragma once

#include "colour/Colour.h"
#include "mainwnd/MainWindowIds.h"
#include "mainwnd/MainWindowSections.h"
#include "settings/ButtonAssignment.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

class LanguageTexts;
class ProfileSettings;
class SensorTables;

// What the page controls of the main window hold. RefreshPageValues fills it from the current
// profile (the control side of RefreshPages copies it into the controls, most of it through the
// binding table of PageBindings.h); CollectPageValues writes the slider, switch and radio values
// back (CollectPages reads the controls into it).
struct PageValues {
    std::array<std::u16string, kKeyCount> buttonNames; // control kFirstKeyControl + k

    std::array<bool, kDpiLevels> levelEnabled{}; // kFirstDpiSwitch + i
    int selectedDpiLevel = 2;
    std::array<uint32_t, kDpiLevels> labelValue{}; // kFirstDpiLabel + i, in steps of 50 DPI
    std::array<Colour, kDpiLevels> labelColour{};
    std::array<bool, kDpiLevels> labelDisabled{};
    std::array<Colour, kDpiLevels> levelColour{}; // kFirstDpiColour + i
    std::array<uint16_t, kDpiLevels> valueX{};    // kFirstDpiValueBox + i
    std::array<uint16_t, kDpiLevels> valueY{};

    uint32_t radioWord = RadioGroup::WordAtStart; // the process-wide radio group word
    // Shown flags of the polling radios and their captions, by identifier.
    std::map<int, bool> pollingShown;

    std::u16string effectName; // kEffectSelector
    std::array<Colour, kColourSlots> slotColour{};
    std::array<bool, kColourSlots> slotChecked{};
    int speedStop = 0;
    std::u16string speedLabel;
    int brightnessStop = 0;
    std::u16string brightnessLabel;

    int debounceStop = 0;
    // The switches of the power-saving, sensor and pointer sections.
    bool motionLighting = false;
    bool motionWakeup = false;
    bool angleSnap = false;
    bool motionSync = false;
    bool rippleControl = false;
    bool acceleration = false;
    int powerValue = 6;
    int powerWedge = 0;
    std::u16string powerLabel;
    int wheelSpeedStop = 0;
    int pointerSpeedStop = 0;
    int doubleClickStop = 0;
};

inline constexpr Colour kSelectedLevelColour = 0x0000FF;
inline constexpr Colour kLevelColour = 0xB4B4B4;

// The dial's wedge of a power-down value; nothing for a value no wedge has.
std::optional<int> PowerWedgeOf(int value);

// `maxRateClass` is the class the mouse reported (1 until reported). Values not named by the
// profile (the radio word's other groups, a power value outside the list) stay as they are.
void RefreshPageValues(const ProfileSettings& profile, const SensorTables& sensor, int maxRateClass,
                       const LanguageTexts& texts, PageValues& values);

// Into the profile: switches, sliders, radios, the selected level and the lighting effects that
// share the hidden controls. Button functions, DPI values, colours and the polling rate stay.
void CollectPageValues(const PageValues& values, ProfileSettings& profile);
