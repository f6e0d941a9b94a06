/*
 * Asks the user to confirm a firmware reset with a word-wrapped question and OK and Cancel buttons
 * on the common frame. Releasing OK or pressing Return ends the dialog with Ok. Escape is only
 * reported as handled by OnKeyDown, and Cancel is left to the base class's message handling.
 * Unlike the other dialogs, this one does not register among the secondary windows.
 */
#include "dialogs/CFirmwareResetDlg.h"

#include "ui/CImageButton.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr int kVkReturn = 0x0D;
constexpr int kVkEscape = 0x1B;
constexpr Colour kQuestionColour = 0xB4B4B4;

// Rectangles in unscaled dialog units; OK and Cancel sit side by side under the question.
constexpr Rect kCloseRect{404, 8, 419, 23};
constexpr Rect kQuestionRect{30, 52, 399, 98};
constexpr Rect kOkRect{130, 104, 199, 124};
constexpr Rect kCancelRect{230, 104, 299, 124};

} // namespace

CFirmwareResetDlg::CFirmwareResetDlg(UiContext& ui, WindowId owner) : CDlgBase(ui, owner) {
    SetWindowSize(ui.Scale(kWidth), ui.Scale(kHeight));
}

bool CFirmwareResetDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    frame_.Load(Ui(), u"skins\\Frame_common.bmp");
    return true;
}

void CFirmwareResetDlg::CreateControls(int, int, int, int) {
    if (ControlsCreated())
        return;
    SetControlsCreated();
    UiContext& ui = Ui();
    const uint32_t centred = TextFlag::Center | kCaptionFormat;
    AddCloseButton(kCloseRect);
    auto* ok = Add<CImageButton>(0, kOkButton, ui.Scale(kOkRect), ui.Text(kOkText), centred);
    ok->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    auto* cancel =
        Add<CImageButton>(0, kCancelButton, ui.Scale(kCancelRect), ui.Text(kCancelText), centred);
    cancel->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    Add<CStaticText>(0, kQuestion, ui.Scale(kQuestionRect), ui.Text(kQuestionText), kQuestionColour,
                     TextFlag::Center | TextFlag::WordBreak);
}

void CFirmwareResetDlg::Draw(Surface& surface, const Rect& client) {
    FillSolid(surface, client, BackgroundColour());
    frame_.Draw(surface, client);
    DrawControls(surface, client);
}

intptr_t CFirmwareResetDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == kOkButton && lParam == NotifyCode::Released) {
        EndDialog(DialogResult::Ok);
        return 0;
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

bool CFirmwareResetDlg::OnKeyDown(int vk) {
    // Return acts like releasing OK.
    if (vk == kVkReturn)
        EndDialog(DialogResult::Ok);
    // Both Return and Escape are reported as handled, but only Return ends the dialog here.
    return vk == kVkReturn || vk == kVkEscape;
}
