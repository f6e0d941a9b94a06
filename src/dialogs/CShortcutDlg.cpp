/*
 * Builds a keyboard combination from two sources. Key capture runs from OnInitDialog to
 * OnDestroyed and delivers Msg::CapturedKey messages; the low byte of each becomes the key's name
 * and HID usage. The four modifier check boxes supply the name prefixes and the modifier bits. The
 * disable box locks those boxes and dims their labels, and Combination ignores them while it is
 * checked. Confirm turns the current state into a FunctionResult, sends it only when it has a
 * name, then releases the images and ends the dialog.
 */
#include "dialogs/CShortcutDlg.h"

#include "dialogs/SecondaryWindowTable.h"
#include "text/KeyNameTable.h"
#include "text/KeyUsageTable.h"
#include "ui/CCheckButton.h"
#include "ui/CImageButton.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

#include <algorithm>
#include <array>

namespace {

constexpr Rect kTitleRect{20, 3, 230, 27};
constexpr Rect kCloseRect{405, 4, 420, 19};
constexpr Rect kKeyField{22, 35, 179, 57};
constexpr Rect kKeyNameRect{25, 35, 183, 57};
// Under the modifier boxes, left of OK: in sight, so the option can be reached.
constexpr Rect kDisableRect{25, 114, 36, 125};
constexpr Rect kDisableLabelRect{40, 112, 240, 130};
constexpr Rect kOkRect{260, 110, 329, 130};
constexpr Rect kCancelRect{350, 110, 419, 130};
constexpr int kLabelFontHeight = 13;
constexpr Colour kTitleColour = 0xFFFFFF;
constexpr Colour kKeyNameColour = 0x000000;
constexpr Colour kKeyFieldColour = 0xFFFFFF;

// The modifier boxes in the order their names lead a combination, with their HID bits.
struct Modifier {
    int box;
    const char16_t* prefix;
    uint8_t bit;
    Rect boxRect;
    Rect labelRect;
    const char16_t* label;
};
// Array order is Ctrl, Shift, Alt, Win, which fixes the prefix order in names ("Ctrl+Shift+...").
// On screen the boxes sit left to right as Shift, Ctrl, Alt, Win.
constexpr std::array<Modifier, 4> kModifiers{{
    {CShortcutDlg::kCtrlBox, u"Ctrl+", 0x01, {82, 72, 93, 83}, {97, 70, 127, 88}, u"Ctrl"},
    {CShortcutDlg::kShiftBox, u"Shift+", 0x02, {25, 72, 36, 83}, {40, 70, 70, 88}, u"Shift"},
    {CShortcutDlg::kAltBox, u"Alt+", 0x04, {139, 72, 150, 83}, {154, 70, 184, 88}, u"Alt"},
    {CShortcutDlg::kWinBox, u"Win+", 0x08, {196, 72, 207, 83}, {211, 70, 241, 88}, u"Win"},
}};

// Modifiers come only from the boxes, so the modifier and Windows keys themselves (either side,
// or the generic codes) are never the captured key.
constexpr std::array<uint8_t, 11> kIgnoredKeys{0x10, 0x11, 0x12, 0x5B, 0x5C, 0xA0,
                                               0xA1, 0xA2, 0xA3, 0xA4, 0xA5};

} // namespace

CShortcutDlg::CShortcutDlg(UiContext& ui, WindowId owner) : CDlgBase(ui, owner) {
    SetWindowSize(ui.Scale(kWidth), ui.Scale(kHeight));
}

bool CShortcutDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    frame_.Load(Ui(), u"skins\\Frame_common.bmp");
    // Added here and removed in OnDestroyed, so the table holds the window only while it exists.
    SecondaryWindows().Add(Window());
    // Capture starts only once the window exists, because it is tied to Window(); OnDestroyed
    // stops it before the base's teardown.
    Ui().GetPlatform().StartKeyCapture(Window());
    return true;
}

void CShortcutDlg::CreateControls(int, int, int, int) {
    if (ControlsCreated())
        return;
    SetControlsCreated();
    UiContext& ui = Ui();
    const uint32_t single = TextFlag::Left | TextFlag::VCenter | TextFlag::SingleLine;
    Add<CStaticText>(0, kLabel, ui.Scale(kTitleRect), ui.Text(kTitleText), kTitleColour, single);
    AddCloseButton(kCloseRect);
    auto* name = Add<CStaticText>(0, kKeyName, ui.Scale(kKeyNameRect), u"", kKeyNameColour, single);
    name->SetFont(-ui.Scale(kLabelFontHeight), u"Tahoma");
    for (size_t i = 0; i < kModifiers.size(); ++i) {
        const Modifier& m = kModifiers[i];
        auto* box = Add<CCheckButton>(0, unsigned(m.box), ui.Scale(m.boxRect), u"", 0);
        box->LoadImages(u"skins\\check_nr.png", u"skins\\check_ov.png", u"skins\\check_dn.png");
        // modifierLabels_ keeps the label pointers in kModifiers order for DisableBoxChanged. All
        // labels share the id kLabel, so FindControl cannot tell them apart.
        modifierLabels_[i] =
            Add<CStaticText>(0, kLabel, ui.Scale(m.labelRect), m.label, kLabelColour, single);
        modifierLabels_[i]->SetFont(-ui.Scale(kLabelFontHeight), u"Tahoma");
    }
    auto* disable = Add<CCheckButton>(0, kDisableBox, ui.Scale(kDisableRect), u"", 0);
    disable->LoadImages(u"skins\\check_nr.png", u"skins\\check_ov.png", u"skins\\check_dn.png");
    auto* disableLabel = Add<CStaticText>(0, kLabel, ui.Scale(kDisableLabelRect),
                                          ui.Text(kDisableText), kLabelColour, single);
    disableLabel->SetFont(-ui.Scale(kLabelFontHeight), u"Tahoma");
    const uint32_t caption = TextFlag::Center | kCaptionFormat;
    auto* ok = Add<CImageButton>(0, kOkButton, ui.Scale(kOkRect), ui.Text(kOkText), caption);
    ok->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    auto* cancel =
        Add<CImageButton>(0, kCancelButton, ui.Scale(kCancelRect), ui.Text(kCancelText), caption);
    cancel->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
}

void CShortcutDlg::Draw(Surface& surface, const Rect& client) {
    FillSolid(surface, client, BackgroundColour());
    frame_.Draw(surface, Ui().Scale(Rect{0, 0, kWidth, kHeight}));
    // The white key field is painted before the controls, so DrawControls draws the black key name
    // on top of it.
    FillSolid(surface, Ui().Scale(kKeyField), kKeyFieldColour);
    DrawControls(surface, client);
}

intptr_t CShortcutDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == Msg::CapturedKey) {
        // Only the low byte of wParam is taken as the virtual-key code.
        KeyCaptured(uint8_t(wParam & 0xFF));
        return 0;
    }
    // The disable box is read on release, and the modifier boxes and labels follow its state at
    // that moment.
    if (message == kDisableBox && lParam == NotifyCode::Released) {
        DisableBoxChanged();
        return 0;
    }
    if (message == kOkButton && lParam == NotifyCode::Released) {
        Confirm();
        return 0;
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

void CShortcutDlg::OnDestroyed() {
    Ui().GetPlatform().StopKeyCapture();
    SecondaryWindows().Remove(Window());
    CDlgBase::OnDestroyed();
}

// Press and release of a key give the same result; the last key reported wins.
void CShortcutDlg::KeyCaptured(uint8_t vk) {
    // An ignored key leaves the previously captured key, its name and usage unchanged.
    if (std::ranges::find(kIgnoredKeys, vk) != kIgnoredKeys.end())
        return;
    // The name and the usage both come from tables indexed by the same virtual-key code.
    keyName_ = std::u16string(::KeyName(vk));
    usage_ = ::KeyUsage(vk);
    if (auto* name = dynamic_cast<CStaticText*>(FindControl(kKeyName))) {
        name->SetDisplayText(keyName_);
        Invalidate(name->GetRect());
    }
}

void CShortcutDlg::DisableBoxChanged() {
    // One check drives both the boxes' disabled state and the label colour. The whole dialog is
    // repainted because the boxes and labels are spread across it.
    const bool off = IsChecked(kDisableBox);
    for (const Modifier& m : kModifiers)
        if (CControlBase* box = FindControl(unsigned(m.box)))
            box->SetDisabled(off);
    // The boxes' pictures have no locked look, so their names show it.
    for (CStaticText* label : modifierLabels_)
        label->SetTextColor(off ? kLockedLabelColour : kLabelColour);
    Invalidate();
}

bool CShortcutDlg::IsChecked(int box) const {
    const auto* check = dynamic_cast<const CCheckButton*>(FindControl(unsigned(box)));
    // A missing box, or a control that is not a check button, reads as unchecked.
    return check && check->GetCheck();
}

FunctionResult CShortcutDlg::Combination() const {
    // Byte 0 is kFunctionType, byte 1 collects the modifier bits below, and byte 2 is the usage.
    // With no key captured, the usage is 0 and the name has only prefixes.
    FunctionResult result{u"", {{kFunctionType, 0, usage_}}};
    if (!IsChecked(kDisableBox))
        for (const Modifier& m : kModifiers)
            if (IsChecked(m.box)) {
                result.name += m.prefix;
                result.code.bytes[1] |= m.bit;
            }
    result.name += keyName_;
    // Example: with Ctrl and Shift checked and a key named "A", the name is "Ctrl+Shift+A" and
    // byte 1 is 0x03. With no key, "Ctrl+Shift+" loses its trailing plus to become "Ctrl+Shift".
    if (!result.name.empty() && result.name.back() == u'+')
        result.name.pop_back();
    return result;
}

void CShortcutDlg::Confirm() {
    const FunctionResult result = Combination();
    // The name is empty only when no box counts and no key was captured. Nothing is sent then, but
    // the dialog still closes.
    if (!result.name.empty())
        Ui().GetPlatform().Send(Ui().GetPlatform().Owner(Window()), kResultMessage,
                                uintptr_t(kOkButton), reinterpret_cast<intptr_t>(&result));
    ReleaseAllImages();
    EndDialog(DialogResult::Cancel);
}
