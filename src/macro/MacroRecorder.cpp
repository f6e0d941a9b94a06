#include "macro/MacroRecorder.h"

#include "macro/MacroRecord.h"

#include <algorithm>

namespace {

// Codes 0 to 7 are mouse buttons; as byte 0 of an action they would read as a delay.
constexpr uint8_t kFirstKeyCode = 8;
constexpr uint32_t kTimeMask = 0x7FFFFFFFu;

// Event times wrap at 2^31.
uint32_t Elapsed(uint32_t from, uint32_t to) {
    return (to - from) & kTimeMask;
}

} // namespace

void MacroRecorder::Start(MacroRecord& macro) {
    lastKey_ = 0;
    lastRelease_ = false;
    lastTime_ = 0;
    macro.SetActionCount(0);
    macro.MacroCommandActionNum = 0;
}

MacroRecorder::Outcome MacroRecorder::Take(MacroRecord& macro, uint8_t key, bool release,
                                           uint32_t timeMs, bool recordDelays) {
    const bool repeat = key == lastKey_ && release == lastRelease_;
    if (key < kFirstKeyCode || repeat)
        return Outcome::Ignored;
    const MacroAction action = MacroAction::Key(key, release);
    if (macro.ActionCount() == 0) {
        macro.InsertAction(0, action);
    } else {
        // With delays the macro also needs room for one; without, room for the action.
        const unsigned needed = recordDelays ? 2 : 1;
        if (macro.MacroCommandActionNum >= kMaxCommandActions ||
            macro.ActionCount() + needed > MacroRecord::kMaxActions)
            return Outcome::LimitReached;
        if (recordDelays) {
            const uint32_t delay = std::min(Elapsed(lastTime_, timeMs), kMaxDelayMs);
            macro.InsertAction(macro.ActionCount(), MacroAction::Delay(delay));
        }
        macro.InsertAction(macro.ActionCount(), action);
    }
    ++macro.MacroCommandActionNum;
    lastKey_ = key;
    lastRelease_ = release;
    lastTime_ = timeMs;
    return Outcome::Recorded;
}
