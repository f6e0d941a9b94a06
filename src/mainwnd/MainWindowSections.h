#pragma once

#include "mainwnd/MainWindowIds.h"
#include "mainwnd/MainWindowLayout.h"
#include "ui/RadioGroupState.h"

#include <array>
#include <cstdint>
#include <span>

// The eight collapsible sections of the right-hand column, one row each: what the headers are
// made with, which list their content lives in, what opening one closes, where they go in the
// column and which radio groups they hold.

// Where one control of a section goes, relative to (X, Y) below its header. A control of the
// section made without a size takes the size of its placement.
struct SectionPlacement {
    int id;
    BaseRect offset; // dx, dy, width, height
    // Where it goes instead when the mouse's maximum-rate class is 4 (six polling rates);
    // unused when empty.
    BaseRect classFourOffset{};

    const BaseRect& OffsetFor(int maxRateClass) const {
        return maxRateClass == 4 && classFourOffset.width > 0 ? classFourOffset : offset;
    }
};

// A radio of a section and its place in the process-wide radio word.
struct SectionRadio {
    int id;
    RadioBits bits;
};

// How a section takes part in the column layout.
enum class ColumnRule {
    Placed,     // its header and controls are placed below the one above at each paint
    Fixed,      // the DPI section: header and controls keep their places of creation
    SensorPage, // placed, but only while the sensor shows its page
    NoPlace,    // never shown; when checked its panel still takes room
};

struct SectionRow {
    int header;
    int list; // the control list of its content
    int text; // of the header
    bool openAtStart;
    Display headerDisplay;
    // When it opens, the first of these that is open stays open with it and all other sections
    // close; 0 ends the list. Nothing closes when none of them is open.
    std::array<int, 5> priority;
    ColumnRule column;
    int panelHeight; // when open
    std::span<const SectionPlacement> placements{};
    std::span<const SectionRadio> radios{};
};

// In column order, top to bottom.
std::span<const SectionRow> Sections();
// The row of a section header, or nullptr.
const SectionRow* FindSection(int header);
// The radio bits of a section's radio; empty (no group) for any other identifier.
RadioBits SectionRadioBits(int id);

// Radio groups of the sections. Bit 0x200 of the start word belongs to a group that no radio of
// the window uses.
namespace RadioGroup {
inline constexpr uint32_t PollingList = 0x7F; // bit 1 << i: list radio i
inline constexpr uint32_t WheelMode = 0x180;
inline constexpr uint32_t WheelLine = 0x80;
inline constexpr uint32_t WheelPage = 0x100;
inline constexpr uint32_t Direction = 0x1800;
inline constexpr uint32_t DirectionUp = 0x800;
inline constexpr uint32_t DirectionDown = 0x1000;
inline constexpr uint32_t PollingPicture = 0xF0000; // bit 0x10000 << i: picture radio i
inline constexpr uint32_t PollingPictureFirst = 0x10000;
inline constexpr uint32_t LiftOff = 0x300000;
inline constexpr uint32_t LiftOffLow = 0x100000;
inline constexpr uint32_t LiftOffHigh = 0x200000;
// The process-wide word before any page wrote it: list radio 5, line mode, picture radio 3 and
// lift-off high selected.
inline constexpr uint32_t WordAtStart = 0x2802A0;
} // namespace RadioGroup
