/*
 * Builds the shared body of the small macro dialogs. It loads the warning frame, then makes the
 * close, OK and Cancel buttons and the title, and calls CreateField for the subclass's own
 * control. OnMessage and OnKeyDown send the OK button and Enter to the subclass's OnOk. The dialog
 * adds itself to the secondary window table on init and removes itself on destroy. A subclass may
 * grow the window and move the buttons, and Draw stretches the frame's body to whatever height
 * results.
 */
#include "macro/ui/CMacroFieldDlg.h"

#include "dialogs/SecondaryWindowTable.h"
#include "macro/ui/EditFont.h"
#include "macro/ui/MacroNotice.h"
#include "macro/ui/MacroTexts.h"
#include "ui/CImageButton.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr Rect kCloseRect{300, 4, 315, 19};
constexpr Rect kOkRect{170, 70, 235, 93};
constexpr Rect kCancelRect{240, 70, 305, 93};
constexpr int kTitleTop = 3;
constexpr int kTitleBottom = 21;
constexpr int kTitleLeft = 10;
constexpr Colour kTitleColour = 0xFFFFFF;
constexpr Colour kFieldColour = 0xFFFFFF;
// The frame's title band; below it the frame is plain and stretches with a taller dialog.
constexpr int kFrameBand = 40;

} // namespace

CMacroFieldDlg::CMacroFieldDlg(UiContext& ui, WindowId owner, int titleNumber, int titleId,
                               int titleRight)
    : CDlgBase(ui, owner), titleNumber_(titleNumber), titleId_(titleId), titleRight_(titleRight) {
    SetWindowSize(ui.Scale(kWidth), ui.Scale(kHeight));
}

bool CMacroFieldDlg::OnInitDialog() {
    Platform& platform = Ui().GetPlatform();
    // frameSize_ gets the bitmap's pixel size, which Draw uses as the source rectangle of the
    // stretch.
    LoadSkinBitmap(platform, Ui().SkinPath(u"skins\\Frame_warning.bmp"), frame_, frameSize_.width,
                   frameSize_.height);
    CDlgBase::OnInitDialog();
    SecondaryWindows().Add(Window());
    // edit_ stays null unless the subclass's CreateField called MakeEdit, so dialogs without an
    // edit skip the focus.
    if (edit_) {
        edit_->Focus();
        edit_->CaretToEnd();
    }
    return true;
}

void CMacroFieldDlg::CreateControls(int, int, int, int) {
    // The flag lets only the first call build controls, so a repeated call never adds a second
    // set.
    if (ControlsCreated())
        return;
    SetControlsCreated();
    UiContext& ui = Ui();
    AddCloseButton(kCloseRect);
    const struct {
        int id;
        Rect rect;
        int text;
    } buttons[] = {{kOkButton, kOkRect, MacroText::Ok},
                   {kCancelButton, kCancelRect, MacroText::Cancel}};
    for (const auto& b : buttons) {
        auto* button =
            Add<CImageButton>(0, unsigned(b.id), ui.Scale(b.rect), ui.Text(size_t(b.text)),
                              TextFlag::Center | kCaptionFormat);
        button->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    }
    Add<CStaticText>(0, unsigned(titleId_),
                     ui.Scale(Rect{kTitleLeft, kTitleTop, titleRight_, kTitleBottom}),
                     ui.Text(size_t(titleNumber_)), kTitleColour,
                     TextFlag::Left | TextFlag::VCenter | TextFlag::SingleLine);
    CreateField();
}

void CMacroFieldDlg::MakeEdit(const std::u16string& text) {
    // editFont_ is declared before edit_, so the edit is destroyed before the font it was built
    // with.
    editFont_ = MakeEditFont(Ui());
    edit_ = CreateEditField(Ui().Scale(kFieldRect), *editFont_);
    edit_->SetText(text);
}

void CMacroFieldDlg::Grow(int extra) {
    const Size size = WindowSize();
    // The stored size and the real window rectangle both grow and the top edge stays put, so the
    // dialog extends downward. For example, Grow(30) at scale 2 adds 60 pixels.
    SetWindowSize(size.width, size.height + Ui().Scale(extra));
    Platform& platform = Ui().GetPlatform();
    const Rect at = platform.WindowRect(Window());
    platform.SetWindowRect(Window(), {at.left, at.top, at.right, at.bottom + Ui().Scale(extra)});
    Invalidate();
}

void CMacroFieldDlg::PlaceButton(int id, const Rect& base) {
    if (CControlBase* button = FindControl(unsigned(id)))
        button->SetRect(Ui().Scale(base));
}

void CMacroFieldDlg::Draw(Surface& surface, const Rect& client) {
    FillSolid(surface, client, BackgroundColour());
    if (frame_) {
        const int band = Ui().Scale(kFrameBand);
        const int w = frameSize_.width;
        const int h = frameSize_.height;
        // The top kFrameBand rows of the bitmap go to the scaled title band, and the rest of the
        // bitmap stretches over everything below it, so a taller dialog stretches only the plain
        // body.
        surface.StretchBitmap(*frame_, {0, 0, client.right, band}, {0, 0, w, kFrameBand}, false);
        surface.StretchBitmap(*frame_, {0, band, client.right, client.bottom},
                              {0, kFrameBand, w, h}, false);
    }
    if (fieldBox_)
        FillSolid(surface, Ui().Scale(kFieldRect), kFieldColour);
    DrawControls(surface, client);
}

intptr_t CMacroFieldDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Only the OK button's Released notice runs OnOk; every other message, Cancel and close
    // included, goes on to CDlgBase.
    if (message == unsigned(kOkButton) && lParam == NotifyCode::Released) {
        OnOk();
        return 0;
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

bool CMacroFieldDlg::OnKeyDown(int vk) {
    if (vk == VirtualKey::Return)
        OnOk();
    // Enter and Escape both report the key as handled, and Enter has already run OnOk.
    return vk == VirtualKey::Return || vk == VirtualKey::Escape;
}

bool CMacroFieldDlg::OnChar(char16_t ch) {
    // Control characters (backspace, tab) are editing keys, not typed text.
    const bool typed = ch >= u' ';
    if (digitsOnly_ && typed && (ch < u'0' || ch > u'9'))
        ShowMacroNotice(Ui(), Window(), MacroText::DigitsOnly);
    return false;
}

void CMacroFieldDlg::OnDestroyed() {
    SecondaryWindows().Remove(Window());
    // The edit is released before the base finishes its own destruction.
    edit_.reset();
    CDlgBase::OnDestroyed();
}
