#pragma once

#include "macro/MacroEditing.h"
#include "platform/Platform.h"

#include <optional>

class MacroRecord;
class UiContext;

// The macro manager's commands on the steps of one macro: inserting an item of the insert list
// and editing a step, each through its dialog over the owner window. A step that does not fit
// (125 non-delay steps, 250 steps) is refused with the attention dialog.
class MacroStepCommands {
  public:
    explicit MacroStepCommands(UiContext& ui) : ui_(ui) {}

    // Inserts after the selected step (-1: at the end). Returns the step to select when the
    // macro changed, nothing when it did not. A delay right after a delay edits that one
    // instead: two delays never follow each other.
    std::optional<int> Insert(WindowId owner, MacroRecord& macro, int selected,
                              MacroEditing::InsertItem item);
    // Delays, keys and pointer moves open their dialog; clicks and wheel steps have none. True
    // when the step changed.
    bool Edit(WindowId owner, MacroRecord& macro, int index);

  private:
    std::optional<int> InsertDelay(WindowId owner, MacroRecord& macro, uint32_t at);
    std::optional<int> InsertKey(WindowId owner, MacroRecord& macro, uint32_t at);
    std::optional<int> InsertMove(WindowId owner, MacroRecord& macro, uint32_t at,
                                  MacroEditing::InsertItem item);
    std::optional<MacroAction> AskDelay(WindowId owner, const MacroAction& step);
    std::optional<MacroAction> AskKey(WindowId owner, const MacroAction& step);
    std::optional<MacroAction> AskMove(WindowId owner, const MacroAction& step,
                                       MacroEditing::InsertItem item);
    std::nullopt_t Refuse(WindowId owner);

    UiContext& ui_;
};
