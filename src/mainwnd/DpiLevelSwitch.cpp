/*
 * Decides what a click on a level switch leads to, judged from the enable mask before the click;
 * only the shown levels count.
 */
#include "mainwnd/DpiLevelSwitch.h"

#include "mainwnd/MainWindowIds.h"

namespace {

constexpr uint8_t kShownMask = (1u << kShownDpiLevels) - 1;

bool Enabled(uint8_t mask, int level) {
    return level < kShownDpiLevels && ((mask >> level) & 1) != 0;
}

} // namespace

LevelSwitchOutcome LevelSwitched(uint8_t maskBefore, int level, bool checked, int selected) {
    const uint8_t others = maskBefore & kShownMask & uint8_t(~(1u << level));
    if (!checked && others == 0)
        return {true, selected};
    if (checked || level != selected)
        return {false, selected};
    int next = level;
    // With mask 0b001101, unchecking the current level 2 tries level 3 first, finds it enabled and
    // returns it.
    for (int i = 0; i < kDpiLevels; ++i) {
        next = (next + 1) % kDpiLevels;
        if (next != level && Enabled(maskBefore, next))
            return {false, next};
    }
    return {false, selected};
}
