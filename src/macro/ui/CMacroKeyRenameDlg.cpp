#include "macro/ui/CMacroKeyRenameDlg.h"

CMacroKeyRenameDlg::CMacroKeyRenameDlg(UiContext& ui, WindowId owner, std::u16string currentName)
    : CMacroFieldDlg(ui, owner, kTitleText), current_(std::move(currentName)) {}

void CMacroKeyRenameDlg::CreateField() {
    MakeEdit(current_);
}

void CMacroKeyRenameDlg::OnOk() {
    name_ = Edit()->Text();
    EndDialog(name_ != current_ ? DialogResult::Ok : DialogResult::Cancel);
}
