#pragma once

#include "macro/ui/CMacroFieldDlg.h"

#include <string>

// Asks for a new name of a library item, starting from its current one. OK with a changed name
// ends the dialog with result 1; an unchanged name counts as cancel.
class CMacroKeyRenameDlg : public CMacroFieldDlg {
  public:
    CMacroKeyRenameDlg(UiContext& ui, WindowId owner, std::u16string currentName);

    const std::u16string& Name() const { return name_; }

  protected:
    void CreateField() override;
    void OnOk() override;

  private:
    std::u16string current_;
    std::u16string name_;
};
