/*
 * Shows one numbered language text in the attention dialog over the owner window and reports
 * whether the user closed it with OK.
 */
#include "macro/ui/MacroNotice.h"

#include "dialogs/CAttentionDlg.h"
#include "ui/UiContext.h"

bool ShowMacroNotice(UiContext& ui, WindowId owner, int textNumber) {
    CAttentionDlg notice(ui, u"", ui.Text(size_t(textNumber)), owner);
    return notice.DoModal() == DialogResult::Ok;
}
