#pragma once

#include "macro/MacroAction.h"

#include <cstdint>
#include <optional>

class MacroRecord;

// The edits the macro editor makes to a record's steps. Each keeps MacroCommandActionNum equal
// to the number of non-delay steps and never lets a macro outgrow its limits.
namespace MacroEditing {

// Non-delay steps one macro can hold.
inline constexpr unsigned kMaxCommandActions = 125;
// The pause inside an inserted click or key, and a newly inserted delay.
inline constexpr uint32_t kClickDelayMs = 50;
inline constexpr uint32_t kNewDelayMs = 100;
// An inserted key starts as A until the user picks one.
inline constexpr uint8_t kNewKey = 0x41;
// The longest delay a step can hold and the largest pointer move.
inline constexpr uint32_t kMaxDelayMs = 15300000;
inline constexpr int kMaxMove = 127;

// The insert list of the editor, in its order.
enum class InsertItem : uint8_t {
    LeftClick,
    RightClick,
    MiddleClick,
    Delay,
    Key,
    MoveLeft,
    MoveRight,
    MoveUp,
    MoveDown,
};
inline constexpr int kInsertItems = 9;

bool IsMove(InsertItem item);
// The mouse code of a click item (0xE0 to 0xE2).
uint8_t ClickCode(InsertItem item);
// A move of one step in the item's direction.
MacroAction NewMove(InsertItem item);
// The move item that edits a pointer move, nothing for any other step.
std::optional<InsertItem> MoveItemOf(const MacroAction& action);
// The amount a move dialog shows for the step, and the step with a new amount (limited to
// 1..kMaxMove); byte 1 is kept.
int MoveAmount(const MacroAction& action, InsertItem item);
MacroAction WithMoveAmount(const MacroAction& action, InsertItem item, int amount);

// Room for `commands` more non-delay steps and `steps` more steps in all.
bool HasRoom(const MacroRecord& macro, unsigned commands, unsigned steps);

// Press, 50 ms, release of the item's button at `at`; false (nothing changed) without room.
bool InsertClick(MacroRecord& macro, uint32_t at, InsertItem item);
// Press, 50 ms, release of `key` at `at`; false (nothing changed) without room.
bool InsertKey(MacroRecord& macro, uint32_t at, uint8_t key);
// One step at `at`; a non-delay step counts. False (nothing changed) without room.
bool InsertStep(MacroRecord& macro, uint32_t at, const MacroAction& step);
// Deletes the step; a non-delay step stops counting. Returns the row to select afterwards:
// the same index, the one before when the last was deleted, -1 when none is left.
int DeleteStep(MacroRecord& macro, int index);
// Swaps the step with its neighbour above (-1) or below (+1); the new index, or -1 when it
// cannot move.
int MoveStep(MacroRecord& macro, int index, int direction);

} // namespace MacroEditing
