/*
 * Picks the new-macro or new-folder title by mode, starts the edit empty, and on OK stores the
 * edit's text and ends with Ok.
 */
#include "macro/ui/CMacroKeyOrFolderNameDlg.h"

#include "macro/ui/MacroTexts.h"

CMacroKeyOrFolderNameDlg::CMacroKeyOrFolderNameDlg(UiContext& ui, WindowId owner, Mode mode)
    : CMacroFieldDlg(ui, owner,
                     mode == Mode::Macro ? MacroText::NewMacroTitle : MacroText::NewFolderTitle) {}

void CMacroKeyOrFolderNameDlg::CreateField() {
    MakeEdit(u"");
}

void CMacroKeyOrFolderNameDlg::OnOk() {
    name_ = Edit()->Text();
    EndDialog(DialogResult::Ok);
}
