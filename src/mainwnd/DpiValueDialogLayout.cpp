/*
 * Builds the parts both DPI value dialogs share. AddDpiDialogTitle puts the language title and the
 * close button in the title strip. AddDpiDialogButtons adds OK and cancel with the same button
 * skins. MakeDpiEditFont builds the edit font with the rename dialog's formula.
 */
#include "mainwnd/DpiValueDialogLayout.h"

#include "ui/CDlgBase.h"
#include "ui/CImageButton.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

// The title shares id 2012 with the axis limit texts, DpiValueAxis::kLimitText.
constexpr unsigned kTitleId = 2012;
constexpr int kOkText = 4;
constexpr int kCancelText = 5;
constexpr Rect kTitleRect{20, 0, 300, 24};
// The title rectangle is scaled on use, while the close rectangle goes to AddCloseButton unscaled,
// as in the rename dialog.
constexpr Rect kCloseRect{405, 4, 420, 19};
constexpr Colour kTitleColour = 0xFFFFFF;
constexpr float kEditPoints = 10.0f;
constexpr float kPixelsPerPoint = 96.0f / 72.0f;

} // namespace

void AddDpiDialogTitle(CDlgBase& dialog) {
    UiContext& ui = dialog.Ui();
    dialog.Add<CStaticText>(0, kTitleId, ui.Scale(kTitleRect), ui.Text(size_t(kDpiDialogTitleText)),
                            kTitleColour,
                            TextFlag::Left | TextFlag::VCenter | TextFlag::SingleLine);
    dialog.AddCloseButton(kCloseRect);
}

void AddDpiDialogButtons(CDlgBase& dialog, const Rect& ok, const Rect& cancel) {
    UiContext& ui = dialog.Ui();
    const uint32_t caption = TextFlag::Center | kCaptionFormat;
    auto* okButton = dialog.Add<CImageButton>(0, unsigned(kDpiDialogOkButton), ui.Scale(ok),
                                              ui.Text(kOkText), caption);
    okButton->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    // OK gets the shared kDpiDialogOkButton id, and cancel gets the base class's own cancel id.
    auto* cancelButton = dialog.Add<CImageButton>(0, unsigned(CDlgBase::kCancelButton),
                                                  ui.Scale(cancel), ui.Text(kCancelText), caption);
    cancelButton->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
}

std::unique_ptr<Font> MakeDpiEditFont(const UiContext& ui) {
    // At a UiScale of 2 this is 10 × 96/72 × 2 ≈ 26.67, truncated to 26 and negated.
    return ui.GetPlatform().MakeFont(
        {u"Tahoma", -static_cast<int>(kEditPoints * kPixelsPerPoint * ui.UiScale())});
}
