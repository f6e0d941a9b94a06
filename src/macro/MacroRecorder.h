#pragma once

#include <cstdint>

class MacroRecord;

// Turns key reports into the steps of a macro: each press or release becomes a key action and,
// when delays are recorded, the time since the previous report a delay before it. A held key's
// repeated presses count once; mouse-button codes (below 8) are ignored.
class MacroRecorder {
  public:
    // Non-delay actions a macro can hold; a recorded delay is at most kMaxDelayMs.
    static constexpr unsigned kMaxCommandActions = 125;
    static constexpr uint32_t kMaxDelayMs = 4095;

    enum class Outcome {
        Ignored,
        Recorded,
        LimitReached, // the report was not recorded: the macro is full, the recording must end
    };

    // Empties the macro (its stored steps keep their bytes) and forgets the previous report.
    void Start(MacroRecord& macro);
    // A key report: its code, whether it is a release, and its time in ms (wrapping at 2^31).
    Outcome Take(MacroRecord& macro, uint8_t key, bool release, uint32_t timeMs, bool recordDelays);

  private:
    uint8_t lastKey_ = 0;
    bool lastRelease_ = false;
    uint32_t lastTime_ = 0;
};
