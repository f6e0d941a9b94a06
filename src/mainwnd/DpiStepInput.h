#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The sensor's DPI steps as the value dialogs offer them: entry i of `steps` is the resolution
// of step i divided by 50.

// The step a typed resolution snaps to: the first whose resolution is at least the number
// (rounding up), the last step for a number above the top, step 0 for a text that is not a
// number or a table of fewer than two steps.
int StepOfTypedValue(std::span<const uint32_t> steps, std::u16string_view text);
// The resolution of a step as a decimal text; "0" past the table.
std::u16string StepText(std::span<const uint32_t> steps, int step);
// The highest step index, 0 for an empty table.
int LastStep(std::span<const uint32_t> steps);
