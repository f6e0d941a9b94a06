/*
 * Inserts and edits the steps of one macro through the delay, key and pointer-move dialogs. Insert
 * works out the position after the selection and places a default step through MacroEditing. It
 * then opens that step's dialog, and Cancel removes what was placed, so a cancelled insert leaves
 * the macro as it was. When MacroEditing will not place a step, the too-many-steps notice is shown
 * instead. Edit picks the dialog from the step's kind and writes the result back only on OK.
 */
#include "macro/ui/MacroStepCommands.h"

#include "macro/MacroRecord.h"
#include "macro/ui/CActionKeyModifyDlg.h"
#include "macro/ui/CActionTimeModifyDlg.h"
#include "macro/ui/CActionXYModifyDlg.h"
#include "macro/ui/MacroNotice.h"
#include "macro/ui/MacroTexts.h"

using MacroEditing::InsertItem;

namespace {

// Codes of the mouse steps: buttons, pointer moves and the wheel.
constexpr uint8_t kFirstMouseStep = 0xE0;
constexpr uint8_t kLastMouseStep = 0xE7;
// A key step spans press, pause and release; the release lies two rows below the press.
constexpr uint32_t kReleaseOffset = 2;

} // namespace

// Returns nullopt so that each inserter can refuse and end in one statement, as in return
// Refuse(owner).
std::nullopt_t MacroStepCommands::Refuse(WindowId owner) {
    ShowMacroNotice(ui_, owner, MacroText::TooManySteps);
    return std::nullopt;
}

// Each Ask method runs its dialog modally on the given step and hands back the dialog's action
// only on OK. The macro is not written here; the caller decides what to store.
std::optional<MacroAction> MacroStepCommands::AskDelay(WindowId owner, const MacroAction& step) {
    CActionTimeModifyDlg dialog(ui_, owner, step);
    if (dialog.DoModal() != DialogResult::Ok)
        return std::nullopt;
    return dialog.Action();
}

std::optional<MacroAction> MacroStepCommands::AskKey(WindowId owner, const MacroAction& step) {
    CActionKeyModifyDlg dialog(ui_, owner, step);
    if (dialog.DoModal() != DialogResult::Ok)
        return std::nullopt;
    return dialog.Action();
}

std::optional<MacroAction> MacroStepCommands::AskMove(WindowId owner, const MacroAction& step,
                                                      InsertItem item) {
    CActionXYModifyDlg dialog(ui_, owner, step, item);
    if (dialog.DoModal() != DialogResult::Ok)
        return std::nullopt;
    return dialog.Action();
}

std::optional<int> MacroStepCommands::Insert(WindowId owner, MacroRecord& macro, int selected,
                                             InsertItem item) {
    const uint32_t count = macro.ValidActionCount();
    // The new step's position is one past the selection, capped at the step count; no selection
    // means the end. With 5 steps: selected 2 gives 3, selected 4 gives min(5, 5) = 5, selected 9
    // gives 5, and -1 gives 5.
    const uint32_t at = selected >= 0 ? std::min(uint32_t(selected) + 1, count) : count;
    switch (item) {
    case InsertItem::Delay:
        return InsertDelay(owner, macro, at);
    case InsertItem::Key:
        return InsertKey(owner, macro, at);
    case InsertItem::LeftClick:
    case InsertItem::RightClick:
    case InsertItem::MiddleClick:
        // Clicks have no dialog. The step to select is the release row, at + kReleaseOffset, so at
        // 3 gives 5.
        if (!MacroEditing::InsertClick(macro, at, item))
            return Refuse(owner);
        return int(at + kReleaseOffset);
    // Every remaining insert item goes through InsertMove with the default step that NewMove makes
    // for it.
    default:
        return InsertMove(owner, macro, at, item);
    }
}

std::optional<int> MacroStepCommands::InsertDelay(WindowId owner, MacroRecord& macro, uint32_t at) {
    // A delay just before the insertion point is edited instead of adding a second delay, and
    // Cancel leaves it unchanged. Example: with steps [key, delay] and selected 1, at is 2; step 1
    // is a delay, so step 1 is edited and selected.
    if (at > 0 && macro.GetAction(at - 1).IsDelay()) {
        const auto edited = AskDelay(owner, macro.GetAction(at - 1));
        if (!edited)
            return std::nullopt;
        macro.SetAction(at - 1, *edited);
        return int(at - 1);
    }
    // The default delay is placed first so the dialog has a step to edit. It is deleted again if
    // the dialog is cancelled.
    if (!MacroEditing::InsertStep(macro, at, MacroAction::Delay(MacroEditing::kNewDelayMs)))
        return Refuse(owner);
    const auto edited = AskDelay(owner, macro.GetAction(at));
    if (!edited) {
        MacroEditing::DeleteStep(macro, int(at));
        return std::nullopt;
    }
    macro.SetAction(at, *edited);
    return int(at);
}

std::optional<int> MacroStepCommands::InsertKey(WindowId owner, MacroRecord& macro, uint32_t at) {
    // InsertKey places the press, pause and release rows.
    if (!MacroEditing::InsertKey(macro, at, MacroEditing::kNewKey))
        return Refuse(owner);
    const auto edited = AskKey(owner, macro.GetAction(at));
    if (!edited) {
        // On Cancel, the row at `at` is deleted kReleaseOffset + 1 = 3 times, because each
        // deletion moves the next row up into that position.
        for (uint32_t i = 0; i <= kReleaseOffset; ++i)
            MacroEditing::DeleteStep(macro, int(at));
        return std::nullopt;
    }
    // Only the dialog's key code is kept. The press row gets it with false and the release row
    // with true; the pause row between them stays as InsertKey made it.
    macro.SetAction(at, MacroAction::Key(edited->Code(), false));
    macro.SetAction(at + kReleaseOffset, MacroAction::Key(edited->Code(), true));
    // The release row becomes the selection, so the cursor lands after the whole key step.
    return int(at + kReleaseOffset);
}

std::optional<int> MacroStepCommands::InsertMove(WindowId owner, MacroRecord& macro, uint32_t at,
                                                 InsertItem item) {
    if (!MacroEditing::InsertStep(macro, at, MacroEditing::NewMove(item)))
        return Refuse(owner);
    const auto edited = AskMove(owner, macro.GetAction(at), item);
    if (!edited) {
        MacroEditing::DeleteStep(macro, int(at));
        return std::nullopt;
    }
    macro.SetAction(at, *edited);
    return int(at);
}

bool MacroStepCommands::Edit(WindowId owner, MacroRecord& macro, int index) {
    // An index of -1 (no selection) or one past the valid steps changes nothing and returns false.
    if (index < 0 || uint32_t(index) >= macro.ValidActionCount())
        return false;
    const MacroAction step = macro.GetAction(uint32_t(index));
    std::optional<MacroAction> edited;
    // The kind is tested in a fixed order: a delay first, then a step that MoveItemOf maps to a
    // move item, then any code outside the mouse range as a key. Mouse codes that are not moves,
    // such as clicks and wheel steps, leave edited empty, so Edit returns false.
    if (step.IsDelay())
        edited = AskDelay(owner, step);
    else if (const auto move = MacroEditing::MoveItemOf(step))
        edited = AskMove(owner, step, *move);
    else if (step.Code() < kFirstMouseStep || step.Code() > kLastMouseStep)
        edited = AskKey(owner, step);
    // The edited step is written back only when the dialog ended with OK.
    if (edited)
        macro.SetAction(uint32_t(index), *edited);
    return edited.has_value();
}
