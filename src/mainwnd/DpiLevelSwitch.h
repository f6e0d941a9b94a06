#pragma once

#include <cstdint>

// The DPI levels the section offers. Levels 6 and 7 exist in the record but are never shown
// and never sent, so they never count as a level the mouse can be left with.
inline constexpr int kShownDpiLevels = 6;

// What a level switch leads to once it has toggled itself.
struct LevelSwitchOutcome {
    bool checkAgain; // the switch was the last enabled level: it goes back on, nothing changes
    int selected;    // the level marked current afterwards
};

// `maskBefore` is the profile's enable mask before the click, `level` the switch's level,
// `checked` its state after toggling, `selected` the level marked current. Unchecking the
// current level moves the mark forward, wrapping, to the next level enabled before the click.
LevelSwitchOutcome LevelSwitched(uint8_t maskBefore, int level, bool checked, int selected);
