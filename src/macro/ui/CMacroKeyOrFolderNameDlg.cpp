#include "macro/ui/CMacroKeyOrFolderNameDlg.h"

CMacroKeyOrFolderNameDlg::CMacroKeyOrFolderNameDlg(UiContext& ui, WindowId owner, Mode mode)
    : CMacroFieldDlg(ui, owner, mode == Mode::Macro ? kMacroTitle : kFolderTitle) {}

void CMacroKeyOrFolderNameDlg::CreateField() {
    MakeEdit(u"");
}

void CMacroKeyOrFolderNameDlg::OnOk() {
    name_ = Edit()->Text();
    EndDialog(DialogResult::Ok);
}
