/*
 * Builds and runs the dialog that picks the key of a key step. The key comes from presses seen by
 * a keyboard hook or from a name list, and is shown in a centred text that always mirrors `key_`.
 * The name list, its scroll bar and the `ListScroller` joining them are made hidden in
 * `CreateField`. "By name" grows the dialog and reveals them; picks in the list feed the same
 * `ShowKey` path as hooked keys. The hook is started after the base dialog is initialised and
 * stopped on every way out: OK, Enter, Escape and destruction.
 */
#include "macro/ui/CActionKeyModifyDlg.h"

#include "macro/ui/EditFont.h"
#include "macro/ui/MacroTexts.h"
#include "text/KeyNameTable.h"
#include "ui/CImageButton.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr int kTitleRight = 220;
// Same top edge as `kListRect`, so the list opens in the band where this button stood.
constexpr Rect kByNameRect{11, 70, 76, 93};
// The list opens below the key, and OK and Cancel move below the list.
constexpr int kListGrowth = 230;
// The list and its bar meet at x = 288, so the bar sits flush against the list's right edge.
constexpr Rect kListRect{11, 70, 288, 290};
constexpr Rect kListBarRect{288, 70, 306, 290};
constexpr Rect kOkBelowList{170, 300, 235, 323};
constexpr Rect kCancelBelowList{240, 300, 305, 323};
constexpr Colour kKeyColour = 0x000000;

} // namespace

// `key_` starts as byte 0 of the step, so the dialog first shows the step's current key.
CActionKeyModifyDlg::CActionKeyModifyDlg(UiContext& ui, WindowId owner, const MacroAction& action)
    : CMacroFieldDlg(ui, owner, MacroText::KeyTitle, kTitleId, kTitleRight), action_(action),
      key_(action.Code()), hook_(ui.GetPlatform()) {
    SetFieldBox();
}

bool CActionKeyModifyDlg::OnInitDialog() {
    CMacroFieldDlg::OnInitDialog();
    // Started only after the base init, so the hook has a live window to send captured keys to.
    hook_.StartHook(Window());
    return true;
}

void CActionKeyModifyDlg::CreateField() {
    UiContext& ui = Ui();
    auto* key = Add<CStaticText>(0, unsigned(kKeyText), ui.Scale(kFieldRect), u"", kKeyColour,
                                 TextFlag::Center | kCaptionFormat);
    key->SetFont(EditFontHeight(ui), kEditFontFace);
    key->SetDisplayText(std::u16string(KeyName(key_)));
    auto* byName =
        Add<CImageButton>(0, unsigned(kByNameButton), ui.Scale(kByNameRect),
                          ui.Text(MacroText::KeyByName), TextFlag::Center | kCaptionFormat);
    byName->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    // The list is made now but shown only by `ShowList`; it starts with the step's key chosen.
    list_ = Add<CKeyNameList>(0, unsigned(kKeyList), ui.Scale(kListRect), u"",
                              ControlFlags{true, false, false});
    list_->SetChosen(key_);
    bar_ = Add<CVScrollBar>(0, unsigned(kKeyListBar), ui.Scale(kListBarRect), u"",
                            ControlFlags{true, false, false});
    bar_->LoadArrows();
    // The scroller keeps the list's first row and the bar's thumb in step; it needs both pointers
    // set above.
    scroller_ = ListScroller<CKeyNameList>(list_, bar_);
}

// The common path for hooked keys and list picks. It updates `key_`, the text and the list's
// choice. The list is scrolled only while it is shown.
void CActionKeyModifyDlg::ShowKey(uint8_t key) {
    key_ = key;
    if (auto* text = dynamic_cast<CStaticText*>(FindControl(unsigned(kKeyText))))
        text->SetDisplayText(std::u16string(KeyName(key)));
    list_->SetChosen(key);
    if (IsListShown())
        scroller_.Show(list_->ChosenRow());
    Invalidate();
}

void CActionKeyModifyDlg::ShowList() {
    if (CControlBase* byName = FindControl(unsigned(kByNameButton)))
        byName->SetShown(false);
    // The by-name button was just hidden, so any hover state it held is dropped.
    ClearHoverControl();
    Grow(kListGrowth);
    PlaceButton(kOkButton, kOkBelowList);
    PlaceButton(kCancelButton, kCancelBelowList);
    list_->SetShown(true);
    bar_->SetShown(true);
    // The chosen key in the middle, with its neighbours around it.
    scroller_.ScrollTo(list_->ChosenRow() - list_->VisibleRows() / 2);
}

void CActionKeyModifyDlg::OnOk() {
    // Only byte 0 changes; the step's other bytes are kept as given.
    action_.bytes[0] = key_;
    // Stopped before the dialog ends so no more captured keys arrive.
    hook_.StopHook();
    EndDialog(DialogResult::Ok);
}

intptr_t CActionKeyModifyDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == Msg::CapturedKey) {
        // Captured keys are ignored once the hook has stopped; `wParam` carries the key code.
        if (hook_.IsRunning())
            ShowKey(uint8_t(wParam));
        return 0;
    }
    if (message == unsigned(kByNameButton) && lParam == NotifyCode::Released) {
        ShowList();
        return 0;
    }
    if (message == unsigned(kKeyList) && lParam == NotifyCode::Released) {
        ShowKey(uint8_t(wParam));
        return 0;
    }
    if (message == unsigned(kKeyListBar)) {
        // Bar messages are handed to the scroller, then the dialog repaints to show the new rows.
        scroller_.OnBar(wParam, lParam);
        Invalidate();
        return 0;
    }
    return CMacroFieldDlg::OnMessage(message, wParam, lParam);
}

// The standard dialog keys: Enter ends with result 1 without taking the key, Escape cancels.
bool CActionKeyModifyDlg::OnKeyDown(int vk) {
    // Returning false leaves every other key to the default handling.
    if (vk != VirtualKey::Return && vk != VirtualKey::Escape)
        return false;
    hook_.StopHook();
    EndDialog(vk == VirtualKey::Return ? DialogResult::Ok : DialogResult::Cancel);
    return true;
}

void CActionKeyModifyDlg::OnMouseMove(uint32_t flags, Point point) {
    CMacroFieldDlg::OnMouseMove(flags, point);
    if (bar_ && !bar_->HitTest(point))
        bar_->DragTo(point.x, point.y);
}

void CActionKeyModifyDlg::OnMouseWheel(int delta, Point point) {
    if (IsListShown() && scroller_.Contains(point)) {
        scroller_.OnWheel(delta);
        Invalidate();
    }
}

// Covers closes that skip `OnOk` and `OnKeyDown`, so the hook never outlives the dialog.
void CActionKeyModifyDlg::OnDestroyed() {
    hook_.StopHook();
    CMacroFieldDlg::OnDestroyed();
}
