#pragma once

#include "macro/ui/CMacroFieldDlg.h"

#include <string>

// Asks for the name of a new macro or a new folder. OK ends the dialog with result 1 and the
// typed name, also an empty one (the macro manager refuses it).
class CMacroKeyOrFolderNameDlg : public CMacroFieldDlg {
  public:
    enum class Mode { Macro, Folder };

    CMacroKeyOrFolderNameDlg(UiContext& ui, WindowId owner, Mode mode);

    const std::u16string& Name() const { return name_; }

  protected:
    void CreateField() override;
    void OnOk() override;

  private:
    std::u16string name_;
};
