#pragma once

#include <cstdint>

// Where a radio lives in the shared word: the bits of its group and its own bit. A radio without
// a group (group 0) selects nothing.
struct RadioBits {
    uint32_t group = 0;
    uint32_t own = 0;
};

// The word in which every radio button owns one bit of its group. Selecting a radio clears the
// other bits of its group and keeps every other group, so selections survive re-creation of the
// controls and are shared by all dialogs. Each dialog gives its radios their bits.
class RadioGroupState {
  public:
    uint32_t Word() const { return word_; }
    void SetWord(uint32_t word) { word_ = word; }
    // False for a radio without a group.
    bool IsSelected(RadioBits radio) const;
    // Makes the radio the selected one of its group; false (word unchanged) without a group.
    bool Select(RadioBits radio);

  private:
    uint32_t word_ = 0;
};
