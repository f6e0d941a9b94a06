#pragma once

#include "macro/MacroAction.h"
#include "macro/ui/CMacroFieldDlg.h"

// Sets the milliseconds of a delay step. OK makes the step a delay of the typed number (0 when
// it is not one), limited to the longest delay a step holds.
class CActionTimeModifyDlg : public CMacroFieldDlg {
  public:
    CActionTimeModifyDlg(UiContext& ui, WindowId owner, const MacroAction& action);

    // The edited step; the one given until OK.
    const MacroAction& Action() const { return action_; }

  protected:
    void CreateField() override;
    void OnOk() override;

  private:
    MacroAction action_;
};
