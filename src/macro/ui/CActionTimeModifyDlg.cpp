/*
 * Edits the milliseconds of a delay step in a digits-only edit box, prefilled with the step's
 * current delay. OK parses the text, raises negatives to 0, caps the value at
 * `MacroEditing::kMaxDelayMs`, and rebuilds the step as a fresh delay.
 */
#include "macro/ui/CActionTimeModifyDlg.h"

#include "macro/MacroEditing.h"
#include "macro/ui/MacroTexts.h"
#include "text/TextFormat.h"

#include <algorithm>

namespace {

constexpr int kTitleRight = 220;

} // namespace

CActionTimeModifyDlg::CActionTimeModifyDlg(UiContext& ui, WindowId owner, const MacroAction& action)
    : CMacroFieldDlg(ui, owner, MacroText::DelayTitle, kTitle, kTitleRight), action_(action) {
    SetDigitsOnly();
}

void CActionTimeModifyDlg::CreateField() {
    MakeEdit(TextFormat::Dec(action_.DelayMs()));
}

void CActionTimeModifyDlg::OnOk() {
    const int64_t typed = std::max<int64_t>(TextFormat::ParseDec(Edit()->Text()), 0);
    // Example: typing 99999 with a cap of 4095 stores a 4095 ms delay.
    action_ = MacroAction::Delay(uint32_t(std::min<int64_t>(typed, MacroEditing::kMaxDelayMs)));
    EndDialog(DialogResult::Ok);
}
