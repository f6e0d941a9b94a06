#pragma once

#include "macro/MacroAction.h"
#include "macro/MacroEditing.h"
#include "macro/ui/CMacroFieldDlg.h"

// Sets the amount of a pointer move in the direction of its insert item. OK makes the step that
// move, the typed amount limited to 1..127.
class CActionXYModifyDlg : public CMacroFieldDlg {
  public:
    CActionXYModifyDlg(UiContext& ui, WindowId owner, const MacroAction& action,
                       MacroEditing::InsertItem item);

    // The edited step; the one given until OK.
    const MacroAction& Action() const { return action_; }

  protected:
    void CreateField() override;
    void OnOk() override;

  private:
    MacroAction action_;
    MacroEditing::InsertItem item_;
};
