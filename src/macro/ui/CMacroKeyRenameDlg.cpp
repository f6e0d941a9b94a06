/*
 * Starts the edit with the current name, and on OK ends with Ok only if the typed name differs
 * from that name.
 */
#include "macro/ui/CMacroKeyRenameDlg.h"

#include "macro/ui/MacroTexts.h"

CMacroKeyRenameDlg::CMacroKeyRenameDlg(UiContext& ui, WindowId owner, std::u16string currentName)
    : CMacroFieldDlg(ui, owner, MacroText::RenameTitle), current_(std::move(currentName)) {}

void CMacroKeyRenameDlg::CreateField() {
    MakeEdit(current_);
}

void CMacroKeyRenameDlg::OnOk() {
    name_ = Edit()->Text();
    EndDialog(name_ != current_ ? DialogResult::Ok : DialogResult::Cancel);
}
