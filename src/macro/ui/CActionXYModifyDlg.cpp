/*
 * Edits how far a pointer-move step goes along its insert item's direction. The title and the
 * prefilled amount both come from that item. OK reads the digits and clamps them to
 * 0..`MacroEditing::kMaxMove`. It then rebuilds the step through `MacroEditing::WithMoveAmount`.
 */
#include "macro/ui/CActionXYModifyDlg.h"

#include "macro/ui/MacroTexts.h"
#include "text/TextFormat.h"

#include <algorithm>

namespace {

// Move items map in order onto consecutive title texts: `MoveLeft` gives `FirstMoveTitle`, the
// next item one more.
int TitleOf(MacroEditing::InsertItem item) {
    return MacroText::FirstMoveTitle + int(item) - int(MacroEditing::InsertItem::MoveLeft);
}

} // namespace

CActionXYModifyDlg::CActionXYModifyDlg(UiContext& ui, WindowId owner, const MacroAction& action,
                                       MacroEditing::InsertItem item)
    : CMacroFieldDlg(ui, owner, TitleOf(item)), action_(action), item_(item) {
    SetDigitsOnly();
}

void CActionXYModifyDlg::CreateField() {
    MakeEdit(TextFormat::Dec(MacroEditing::MoveAmount(action_, item_)));
}

void CActionXYModifyDlg::OnOk() {
    const int64_t typed = TextFormat::ParseDec(Edit()->Text());
    // The clamp also covers negatives and overflowing text before the narrowing to int.
    const int amount = int(std::clamp<int64_t>(typed, 0, MacroEditing::kMaxMove));
    action_ = MacroEditing::WithMoveAmount(action_, item_, amount);
    EndDialog(DialogResult::Ok);
}
