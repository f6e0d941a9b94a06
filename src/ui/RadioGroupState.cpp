/*
 * Tests a radio by its own bit and selects it by clearing its group's bits before adding the bit.
 */
#include "ui/RadioGroupState.h"

bool RadioGroupState::IsSelected(RadioBits radio) const {
    return radio.group != 0 && (word_ & radio.own) != 0;
}

bool RadioGroupState::Select(RadioBits radio) {
    if (radio.group == 0) {
        return false;
    }
    word_ = (word_ & ~radio.group) + radio.own;
    return true;
}
