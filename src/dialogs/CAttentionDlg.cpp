/*
 * Builds the message-box dialog: a title, a word-wrapped message and an OK button on the warning
 * frame. The constructor measures the wrapped message with the control font and sizes the message
 * rectangle and the window before any control exists. CreateControls then places the controls from
 * those numbers, moving OK down by the same growth. OnInitDialog loads the frame and registers the
 * window among the secondary windows, OnDestroyed removes it, and releasing OK ends the dialog
 * with Ok.
 */
#include "dialogs/CAttentionDlg.h"

#include "dialogs/SecondaryWindowTable.h"
#include "ui/CImageButton.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/TextWrap.h"
#include "ui/UiContext.h"

#include <algorithm>

namespace {

// Rectangles in unscaled dialog units.
constexpr Rect kCloseRect{296, 8, 311, 23};
constexpr Rect kTitleRect{14, 6, 280, 26};
constexpr Rect kMessageRect{14, 30, 305, 68};
constexpr Rect kOkRect{125, 74, 194, 94};

// Shifts a rectangle vertically by dy pixels; it is used to keep OK below a grown message.
Rect Moved(Rect r, int dy) {
    r.top += dy;
    r.bottom += dy;
    return r;
}

} // namespace

// Multi-line text is drawn from the top of its rectangle and clipped there, so the rectangle
// is made to hold exactly the wrapped lines: centred in the message area, or, for a text longer
// than the area, the area and the dialog grow downward and the OK button moves with them.
CAttentionDlg::CAttentionDlg(UiContext& ui, std::u16string, std::u16string message, WindowId owner,
                             WindowKind kind)
    : CDlgBase(ui, owner, kind), message_(std::move(message)) {
    const Rect area = ui.Scale(kMessageRect);
    const auto font = CreateControlFont(ui);
    const int needed = WrappedHeight(ui.GetPlatform(), message_, *font, area.Width());
    // With a scaled area 38 pixels tall, a 60-pixel text gives growth 22 with the text at the
    // area's top. A 20-pixel text gives growth 0 and a top 9 pixels down.
    growth_ = std::max(0, needed - area.Height());
    const int top = area.top + std::max(0, (area.Height() - needed) / 2);
    // At least one pixel tall, even for an empty message.
    messageRect_ = {area.left, top, area.right, top + std::max(needed, 1)};
    SetWindowSize(ui.Scale(kWidth), ui.Scale(kHeight) + growth_);
}

bool CAttentionDlg::Open() {
    if (!Create())
        return false;
    // The window is put on top of every window so a notice without an owner stays visible.
    Ui().GetPlatform().SetTopmost(Window(), true);
    return true;
}

bool CAttentionDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    frame_.Load(Ui(), u"skins\\Frame_warning.bmp");
    SecondaryWindows().Add(Window());
    return true;
}

void CAttentionDlg::CreateControls(int, int, int, int) {
    // Controls are created only once, even if this is called again.
    if (ControlsCreated())
        return;
    SetControlsCreated();
    UiContext& ui = Ui();
    AddCloseButton(kCloseRect);
    // growth_ is already in scaled pixels, so it is added after the rectangle is scaled.
    auto* ok = Add<CImageButton>(0, kOkButton, Moved(ui.Scale(kOkRect), growth_), ui.Text(kOkText),
                                 TextFlag::Center | kCaptionFormat);
    ok->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    Add<CStaticText>(0, kTitle, ui.Scale(kTitleRect), kWindowTitle, kTitleColour,
                     TextFlag::Left | TextFlag::VCenter | TextFlag::SingleLine);
    Add<CStaticText>(0, kMessage, messageRect_, message_, kMessageColour,
                     TextFlag::Center | TextFlag::WordBreak);
}

void CAttentionDlg::Draw(Surface& surface, const Rect& client) {
    FillSolid(surface, client, BackgroundColour());
    frame_.Draw(surface, client);
    DrawControls(surface, client);
}

intptr_t CAttentionDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Only the Released notification counts as a click.
    if (message == kOkButton && lParam == NotifyCode::Released) {
        EndDialog(DialogResult::Ok);
        return 0;
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

void CAttentionDlg::OnDestroyed() {
    // Removed before the base class tears the window down, so the table never lists a destroyed
    // window.
    SecondaryWindows().Remove(Window());
    CDlgBase::OnDestroyed();
}
