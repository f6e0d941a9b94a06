/*
 * Holds the section table of the right-hand column as compile-time arrays and answers lookups on
 * it. Each SectionRow names its header, content list, what opening it closes, its column rule and
 * its panel height. Through spans it also points at a placement array, giving offsets below its
 * header, and a radio array, giving group and bit in the radio word. Sections returns the rows in
 * column order, FindSection finds a row by header, and SectionRadioBits searches every row's
 * radios for an identifier. All tables are namespace-scope constants, so the spans and pointers
 * handed out stay valid for the whole run.
 */
#include "mainwnd/MainWindowSections.h"

#include <algorithm>

namespace {

using namespace RadioGroup;

// Brightness and speed share each place (caption, slider, bar, value), so the two sets lie on top
// of each other. The eight colour slots step 26 across, from dx 42 to 224, leaving 5 pixels
// between the 21-pixel slots.
constexpr std::array<SectionPlacement, 21> kLightingPlaces{{
    {kEffectSelector, {40, 11, 189, 25}},
    {kBrightnessCaption, {42, 42, 90, 18}},
    {kSpeedCaption, {42, 42, 90, 18}},
    {kBrightnessSlider, {42, 67, 145, 13}},
    {kSpeedSlider, {42, 67, 145, 13}},
    {kBrightnessBar, {42, 72, 145, 3}},
    {kSpeedBar, {42, 72, 145, 3}},
    {kBrightnessValue, {195, 64, 40, 18}},
    {kSpeedValue, {195, 64, 31, 18}},
    {kDirectionCaption, {42, 87, 90, 18}},
    {kColourCaption, {42, 107, 210, 18}},
    {kDirectionUp, {42, 114, 29, 18}},
    {kDirectionDown, {81, 114, 29, 18}},
    {kFirstColourSlot + 0, {42, 134, 21, 20}},
    {kFirstColourSlot + 1, {68, 134, 21, 20}},
    {kFirstColourSlot + 2, {94, 134, 21, 20}},
    {kFirstColourSlot + 3, {120, 134, 21, 20}},
    {kFirstColourSlot + 4, {146, 134, 21, 20}},
    {kFirstColourSlot + 5, {172, 134, 21, 20}},
    {kFirstColourSlot + 6, {198, 134, 21, 20}},
    {kFirstColourSlot + 7, {224, 134, 21, 20}},
}};

// Both layouts of the polling section are placed; the page decides which one is shown.
constexpr std::array<SectionPlacement, 22> kPollingPlaces{{
    // List layout: captions 130 x 18, radios 15 x 15; with six rates item 5 moves right.
    {kFirstPollingCaption + 0, {0, 50, 130, 18}},
    {kFirstPollingRadio + 0, {55, 30, 15, 15}},
    {kFirstPollingCaption + 1, {130, 50, 130, 18}},
    {kFirstPollingRadio + 1, {185, 30, 15, 15}},
    {kFirstPollingCaption + 2, {0, 100, 130, 18}},
    {kFirstPollingRadio + 2, {55, 80, 15, 15}},
    {kFirstPollingCaption + 3, {130, 100, 130, 18}},
    {kFirstPollingRadio + 3, {185, 80, 15, 15}},
    {kFirstPollingCaption + 4, {0, 150, 130, 18}},
    {kFirstPollingRadio + 4, {55, 130, 15, 15}},
    {kFirstPollingCaption + 5, {65, 150, 130, 18}, {130, 150, 130, 18}},
    {kFirstPollingRadio + 5, {120, 130, 15, 15}, {185, 130, 15, 15}},
    {kFirstPollingCaption + 6, {130, 150, 130, 18}},
    {kFirstPollingRadio + 6, {185, 130, 15, 15}},
    // Picture layout: two rows of two tiles with the current rate's caption in a band of its
    // own between the rows, so no tile corner lies under it.
    {kFirstPollingPicture + 0, {56, 8, 72, 72}},
    {kFirstPollingPicture + 3, {134, 8, 72, 72}},
    {kFirstPollingPicture + 1, {56, 100, 72, 72}},
    {kFirstPollingPicture + 2, {134, 100, 72, 72}},
    {kFirstPollingPictureCaption + 0, {56, 81, 150, 18}},
    {kFirstPollingPictureCaption + 1, {56, 81, 150, 18}},
    {kFirstPollingPictureCaption + 2, {56, 81, 150, 18}},
    {kFirstPollingPictureCaption + 3, {56, 81, 150, 18}},
}};

// Each caption is centred under its radio: 64 + 47/2 = 87.5 matches 80 + 15/2 = 87.5, and 144
// against 160 gives the same.
constexpr std::array<SectionPlacement, 4> kLiftOffPlaces{{
    {kFirstLiftOffRadio + 0, {80, 27, 15, 15}},
    {kFirstLiftOffRadio + 1, {160, 27, 15, 15}},
    {kFirstLiftOffCaption + 0, {64, 47, 47, 18}},
    {kFirstLiftOffCaption + 1, {144, 47, 47, 18}},
}};

// Only the settings button is placed here; the wheel radios of kPointerRadios get no place from
// this table.
constexpr std::array<SectionPlacement, 1> kPointerPlaces{
    {{kPointerSettingsButton, {20, 30, 215, 45}}}};

// Switches step 25 down from dy 10. Each caption sits 2 below its switch and 5 right of the
// 15-wide box: 20 + 15 = 35, caption at 40.
constexpr std::array<SectionPlacement, 6> kSensorPlaces{{
    {kAngleSnapSwitch, {20, 10, 15, 15}},
    {kMotionSyncSwitch, {20, 35, 15, 15}},
    {kRippleSwitch, {20, 60, 15, 15}},
    {kFirstSensorCaption + 0, {40, 12, 100, 18}},
    {kFirstSensorCaption + 1, {40, 37, 100, 18}},
    {kFirstSensorCaption + 2, {40, 62, 100, 18}},
}};

// The pairing section has placements but no radios, so SectionRadioBits finds nothing for its
// button.
constexpr std::array<SectionPlacement, 1> kPairingPlaces{{{kPairButton, {96, 30, 69, 20}}}};

// Each entry pairs a radio identifier with its group mask and its own bit: Up is 0x800 and Down
// 0x1000 inside the group 0x1800.
constexpr std::array<SectionRadio, 2> kLightingRadios{{
    {kDirectionUp, {Direction, DirectionUp}},
    {kDirectionDown, {Direction, DirectionDown}},
}};

constexpr std::array<SectionRadio, 2> kPointerRadios{{
    {kWheelLineRadio, {WheelMode, WheelLine}},
    {kWheelPageRadio, {WheelMode, WheelPage}},
}};

// List radio i owns bit 1 << i inside 0x7F, and picture radio i owns 0x10000 << i inside 0xF0000.
// So list radio 5 is 0x20 and picture radio 3 is 0x80000, both set in WordAtStart.
constexpr std::array<SectionRadio, 11> kPollingRadios{{
    {kFirstPollingRadio + 0, {PollingList, 0x1}},
    {kFirstPollingRadio + 1, {PollingList, 0x2}},
    {kFirstPollingRadio + 2, {PollingList, 0x4}},
    {kFirstPollingRadio + 3, {PollingList, 0x8}},
    {kFirstPollingRadio + 4, {PollingList, 0x10}},
    {kFirstPollingRadio + 5, {PollingList, 0x20}},
    {kFirstPollingRadio + 6, {PollingList, 0x40}},
    {kFirstPollingPicture + 0, {PollingPicture, PollingPictureFirst << 0}},
    {kFirstPollingPicture + 1, {PollingPicture, PollingPictureFirst << 1}},
    {kFirstPollingPicture + 2, {PollingPicture, PollingPictureFirst << 2}},
    {kFirstPollingPicture + 3, {PollingPicture, PollingPictureFirst << 3}},
}};

constexpr std::array<SectionRadio, 2> kLiftOffRadios{{
    {kFirstLiftOffRadio + 0, {LiftOff, LiftOffLow}},
    {kFirstLiftOffRadio + 1, {LiftOff, LiftOffHigh}},
}};

using D = Display;
using C = ColumnRule;

// Rows are in column order, not list order: pointer holds list 3 yet comes sixth. Priority
// example: at start DPI and lighting are open, so opening polling keeps DPI, the first open entry
// of its list, and closes lighting. Fields left out, such as the placements and radios of DPI and
// debounce, stay empty spans.
constexpr std::array<SectionRow, 8> kSections{{
    {.header = kHeaderDpi,
     .list = 1,
     .text = kTextHeaderDpi,
     .openAtStart = true,
     .headerDisplay = D::Shown,
     .priority = {kHeaderLighting, kHeaderPolling, kHeaderLiftOff, kHeaderDebounce, kHeaderPointer},
     .column = C::Fixed,
     .panelHeight = 196},
    {.header = kHeaderLighting,
     .list = 2,
     .text = kTextHeaderLighting,
     .openAtStart = true,
     .headerDisplay = D::Shown,
     .priority = {kHeaderDpi, kHeaderPolling, kHeaderLiftOff, kHeaderDebounce, kHeaderPointer},
     .column = C::Placed,
     .panelHeight = 80,
     .placements = kLightingPlaces,
     .radios = kLightingRadios},
    {.header = kHeaderPolling,
     .list = 4,
     .text = kTextHeaderPolling,
     .openAtStart = false,
     .headerDisplay = D::Shown,
     .priority = {kHeaderDpi, kHeaderLighting, kHeaderLiftOff, kHeaderDebounce, kHeaderPointer},
     .column = C::Placed,
     .panelHeight = 180,
     .placements = kPollingPlaces,
     .radios = kPollingRadios},
    {.header = kHeaderLiftOff,
     .list = 5,
     .text = kTextHeaderLiftOff,
     .openAtStart = false,
     .headerDisplay = D::NotShownAtStart,
     .priority = {kHeaderDpi, kHeaderLighting, kHeaderPolling, kHeaderDebounce, kHeaderPointer},
     .column = C::SensorPage,
     .panelHeight = 85,
     .placements = kLiftOffPlaces,
     .radios = kLiftOffRadios},
    // Never shown, so it never opens and closes nothing.
    {.header = kHeaderDebounce,
     .list = 6,
     .text = kTextHeaderDebounce,
     .openAtStart = false,
     .headerDisplay = D::NeverShown,
     .priority = {},
     .column = C::NoPlace,
     .panelHeight = 85},
    {.header = kHeaderPointer,
     .list = 3,
     .text = kTextHeaderPointer,
     .openAtStart = false,
     .headerDisplay = D::Shown,
     .priority = {kHeaderDpi, kHeaderLighting, kHeaderPolling, kHeaderLiftOff, kHeaderDebounce},
     .column = C::Placed,
     .panelHeight = 110,
     .placements = kPointerPlaces,
     .radios = kPointerRadios},
    {.header = kHeaderSensor,
     .list = 8,
     .text = kTextHeaderSensor,
     .openAtStart = false,
     .headerDisplay = D::Shown,
     .priority = {kHeaderDpi, kHeaderLighting, kHeaderPolling, kHeaderLiftOff, kHeaderPointer},
     .column = C::Placed,
     .panelHeight = 85,
     .placements = kSensorPlaces},
    {.header = kHeaderPairing,
     .list = 7,
     .text = kTextHeaderPairing,
     .openAtStart = false,
     .headerDisplay = D::Shown,
     .priority = {kHeaderDpi, kHeaderLighting, kHeaderPolling, kHeaderLiftOff, kHeaderPointer},
     .column = C::Placed,
     .panelHeight = 85,
     .placements = kPairingPlaces},
}};

} // namespace

// The span views the namespace-scope array, so callers may keep it for the whole run.
std::span<const SectionRow> Sections() {
    return kSections;
}

const SectionRow* FindSection(int header) {
    // The projection compares each row's header field; the first row that matches wins.
    const auto row = std::ranges::find(kSections, header, &SectionRow::header);
    return row != kSections.end() ? &*row : nullptr;
}

// Scans every section's radios in row order and returns the first match. Rows without radios have
// empty spans and add nothing.
RadioBits SectionRadioBits(int id) {
    for (const SectionRow& section : kSections)
        for (const SectionRadio& radio : section.radios)
            if (radio.id == id)
                return radio.bits;
    // Value-initialized bits for identifiers in no table, including the DPI radios, which the DPI
    // row does not list.
    return {};
}
