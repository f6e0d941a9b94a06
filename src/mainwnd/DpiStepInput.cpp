/*
 * Helpers the DPI value dialogs share to turn typed text into a step and a step back into text.
 */
#include "mainwnd/DpiStepInput.h"

#include "text/TextFormat.h"

namespace {

constexpr int64_t kDpiPerEntry = 50;

} // namespace

int LastStep(std::span<const uint32_t> steps) {
    return steps.empty() ? 0 : int(steps.size()) - 1;
}

int StepOfTypedValue(std::span<const uint32_t> steps, std::u16string_view text) {
    if (steps.size() < 2)
        return 0;
    const int64_t typed = TextFormat::ParseDec(text);
    const int last = LastStep(steps);
    // The loop stops before the last step, which takes any larger number; with steps {2, 4, 8}, a
    // typed 150 gives step 1 (200 ≥ 150).
    for (int i = 0; i < last; ++i)
        if (int64_t(steps[size_t(i)]) * kDpiPerEntry >= typed)
            return i;
    return last;
}

std::u16string StepText(std::span<const uint32_t> steps, int step) {
    const bool inside = step >= 0 && size_t(step) < steps.size();
    return TextFormat::Dec(inside ? int64_t(steps[size_t(step)]) * kDpiPerEntry : 0);
}
