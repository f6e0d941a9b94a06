/*
 * Runs the dialog that renames one profile. OnInitDialog loads the frame, builds the edit font and
 * fills the edit with the profile's current name, with the caret at the end and the focus on it.
 * CreateControls adds the close button, the prompt, OK and cancel. Draw paints the background, the
 * frame and then the controls. The OK release and Enter both go through Confirm, which writes the
 * typed name into the profile or warns on an empty one.
 */
#include "mainwnd/CEditProfileDlg.h"

#include "dialogs/CAttentionDlg.h"
#include "settings/ProfileSettings.h"
#include "ui/CImageButton.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr size_t kProfileName = 0;
constexpr int kVkReturn = 0x0D;
constexpr int kVkEscape = 0x1B;
constexpr Colour kPromptColour = 0xB4B4B4;

constexpr Rect kCloseRect{404, 8, 419, 23};
constexpr Rect kPromptRect{20, 26, 409, 50};
constexpr Rect kEditRect{90, 56, 339, 80};
constexpr Rect kOkRect{130, 104, 199, 124};
constexpr Rect kCancelRect{230, 104, 299, 124};

// Ten points at the 96 dots per inch the layout is drawn for: the screen's own scale cancels
// out, only the interface scale remains.
constexpr float kEditPoints = 10.0f;
// One point is 96/72 pixels, so ten points is about 13.33 pixels; at a UiScale of 1 the cast
// truncates it to 13, which is passed negated.
constexpr float kPixelsPerPoint = 96.0f / 72.0f;

} // namespace

CEditProfileDlg::CEditProfileDlg(UiContext& ui, ProfileSettings& profile, WindowId owner)
    : CDlgBase(ui, owner), profile_(profile) {
    SetWindowSize(ui.Scale(kWidth), ui.Scale(kHeight));
}

bool CEditProfileDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    UiContext& ui = Ui();
    Platform& platform = ui.GetPlatform();
    frame_.Load(Ui(), u"skins\\Frame_common.bmp");
    editFont_ = platform.MakeFont(
        {u"Tahoma", -static_cast<int>(kEditPoints * kPixelsPerPoint * ui.UiScale())});
    // Creation can fail, so every later use of edit_ checks it; without an edit, Confirm treats
    // the name as empty.
    edit_ = CreateEditField(ui.Scale(kEditRect), *editFont_, EditStyle{.centred = true});
    if (edit_) {
        edit_->SetText(profile_.SettingPairs[kProfileName].value);
        edit_->CaretToEnd();
        edit_->Focus();
    }
    return true;
}

void CEditProfileDlg::CreateControls(int, int, int, int) {
    // The flag keeps a second call from adding every control twice.
    if (ControlsCreated())
        return;
    SetControlsCreated();
    UiContext& ui = Ui();
    const uint32_t centred = TextFlag::Center | kCaptionFormat;
    AddCloseButton(kCloseRect);
    Add<CStaticText>(0, kPrompt, ui.Scale(kPromptRect), ui.Text(kPromptText), kPromptColour,
                     TextFlag::Center | TextFlag::VCenter | TextFlag::SingleLine);
    auto* ok = Add<CImageButton>(0, kOkButton, ui.Scale(kOkRect), ui.Text(kOkText), centred);
    ok->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    auto* cancel =
        Add<CImageButton>(0, kCancelButton, ui.Scale(kCancelRect), ui.Text(kCancelText), centred);
    cancel->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
}

void CEditProfileDlg::Draw(Surface& surface, const Rect& client) {
    FillSolid(surface, client, BackgroundColour());
    frame_.Draw(surface, client);
    DrawControls(surface, client);
}

intptr_t CEditProfileDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Only the OK release confirms; every other message, cancel and close included, goes to the
    // base class without profile_ being written here.
    if (message == kOkButton && lParam == NotifyCode::Released) {
        Confirm();
        return 0;
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

bool CEditProfileDlg::OnKeyDown(int vk) {
    if (vk == kVkReturn)
        Confirm();
    // Enter and Escape are both reported as handled, though Escape itself does nothing here.
    return vk == kVkReturn || vk == kVkEscape;
}

void CEditProfileDlg::Confirm() {
    // A missing edit yields an empty name, so it gets the warning too.
    const std::u16string name = edit_ ? edit_->Text() : std::u16string();
    if (name.empty()) {
        CAttentionDlg warning(Ui(), kWarningTitle, Ui().Text(kEmptyNameText), Window());
        // The warning is modal; the rename dialog stays open and its edit takes the focus back so
        // the user can type again.
        warning.DoModal();
        if (edit_)
            edit_->Focus();
        return;
    }
    // Entry 0 of SettingPairs holds the name, written only after the empty check.
    profile_.SettingPairs[kProfileName].value = name;
    EndDialog(DialogResult::Ok);
}
