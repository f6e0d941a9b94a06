/*
 * Builds pointer-move steps and edits a record's step list for the editor. A move is stored as its
 * code in byte 0 and a signed amount in byte 3. The insert functions call HasRoom before touching
 * the record, so a refused insert changes nothing. DeleteStep and MoveStep return the row the
 * editor should select next, or -1.
 */
#include "macro/MacroEditing.h"

#include "macro/MacroRecord.h"

#include <algorithm>

namespace MacroEditing {

namespace {

constexpr uint8_t kLeftButton = 0xE0;
constexpr uint8_t kMoveX = 0xE5;
constexpr uint8_t kMoveY = 0xE6;
constexpr uint8_t kNegative = 0x80; // byte 3 from here on is a negative amount

bool IsNegative(InsertItem item) {
    return item == InsertItem::MoveLeft || item == InsertItem::MoveUp;
}

uint8_t MoveCode(InsertItem item) {
    return item == InsertItem::MoveLeft || item == InsertItem::MoveRight ? kMoveX : kMoveY;
}

} // namespace

// Relies on the four move items being the last enumerators, so anything from MoveLeft on is a
// move.
bool IsMove(InsertItem item) {
    return item >= InsertItem::MoveLeft;
}

// The click items are the first three enumerators. LeftClick (0) gives kLeftButton and MiddleClick
// (2) gives kLeftButton + 2.
uint8_t ClickCode(InsertItem item) {
    return static_cast<uint8_t>(kLeftButton + static_cast<uint8_t>(item));
}

MacroAction NewMove(InsertItem item) {
    return WithMoveAmount(MacroAction{}, item, 1);
}

// Only byte 3 decides the direction: 0x80 and above reads as left or up.
std::optional<InsertItem> MoveItemOf(const MacroAction& action) {
    const bool negative = action.bytes[3] >= kNegative;
    if (action.Code() == kMoveX)
        return negative ? InsertItem::MoveLeft : InsertItem::MoveRight;
    if (action.Code() == kMoveY)
        return negative ? InsertItem::MoveUp : InsertItem::MoveDown;
    return std::nullopt;
}

// The item, not the byte, decides the sign. For MoveUp, byte 0xFB gives 256 - 251 = 5.
int MoveAmount(const MacroAction& action, InsertItem item) {
    return IsNegative(item) ? 256 - action.bytes[3] : action.bytes[3];
}

// The amount is clamped first, so 0 becomes 1 and 200 becomes 127. A left or up move stores 256 -
// n, so 3 to the left stores 253. Bytes not set below keep their values from `action`.
MacroAction WithMoveAmount(const MacroAction& action, InsertItem item, int amount) {
    const int n = std::clamp(amount, 1, kMaxMove);
    MacroAction move = action;
    move.bytes[0] = MoveCode(item);
    move.bytes[2] = 0;
    move.bytes[3] = static_cast<uint8_t>(IsNegative(item) ? 256 - n : n);
    return move;
}

bool HasRoom(const MacroRecord& macro, unsigned commands, unsigned steps) {
    return macro.MacroCommandActionNum + commands <= kMaxCommandActions &&
           macro.ValidActionCount() + steps <= MacroRecord::kMaxActions;
}

// Needs room for two commands and three steps, because the press and release count as commands and
// the delay does not.
bool InsertKey(MacroRecord& macro, uint32_t at, uint8_t key) {
    if (!HasRoom(macro, 2, 3))
        return false;
    // Inserted back to front at one index, which must not lie past the end.
    at = std::min(at, macro.ValidActionCount());
    // Each insert at the same index pushes the earlier ones down, so the final order is Key(key,
    // false), the delay, then Key(key, true).
    macro.InsertAction(at, MacroAction::Key(key, true));
    macro.InsertAction(at, MacroAction::Delay(kClickDelayMs));
    macro.InsertAction(at, MacroAction::Key(key, false));
    macro.MacroCommandActionNum += 2;
    return true;
}

bool InsertClick(MacroRecord& macro, uint32_t at, InsertItem item) {
    return InsertKey(macro, at, ClickCode(item));
}

bool InsertStep(MacroRecord& macro, uint32_t at, const MacroAction& step) {
    // A delay needs room for one step only and adds nothing to the command count.
    const unsigned commands = step.IsDelay() ? 0 : 1;
    if (!HasRoom(macro, commands, 1))
        return false;
    macro.InsertAction(at, step);
    macro.MacroCommandActionNum += commands;
    return true;
}

// An index outside the valid steps deletes nothing and is returned unchanged.
int DeleteStep(MacroRecord& macro, int index) {
    const auto at = static_cast<uint32_t>(index);
    if (index < 0 || at >= macro.ValidActionCount())
        return index;
    const bool command = !macro.GetAction(at).IsDelay();
    macro.DeleteAction(at);
    // The guard keeps the counter from going below zero.
    if (command && macro.MacroCommandActionNum > 0)
        --macro.MacroCommandActionNum;
    // Deleting row 4 of 5 leaves 4 steps and gives min(4, 3) = 3. Deleting the only row gives
    // min(0, -1) = -1.
    return std::min(index, static_cast<int>(macro.ValidActionCount()) - 1);
}

// Both ends must lie among the valid steps. A swap keeps the same steps, so neither count changes.
int MoveStep(MacroRecord& macro, int index, int direction) {
    const int other = index + direction;
    const int count = static_cast<int>(macro.ValidActionCount());
    if (index < 0 || index >= count || other < 0 || other >= count)
        return -1;
    const MacroAction moved = macro.GetAction(static_cast<uint32_t>(index));
    macro.SetAction(static_cast<uint32_t>(index), macro.GetAction(static_cast<uint32_t>(other)));
    macro.SetAction(static_cast<uint32_t>(other), moved);
    return other;
}

} // namespace MacroEditing
