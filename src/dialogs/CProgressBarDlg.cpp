/*
 * Shows a timed progress bar. OnInitDialog loads the frame, the filled bar image and a font, then
 * starts the step timer. Each step adds kStep percent and repaints only the bar strip. At 100 the
 * step timer is swapped for a short end timer, which releases the images and ends the dialog with
 * Ok. Draw copies the left BarWidth() columns of the bar image over the frame, so the fill grows
 * from the left.
 */
#include "dialogs/CProgressBarDlg.h"

#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr int kBarTop = 66;
constexpr int kBarHeight = 12;
constexpr Rect kMessageRect{0, 30, CProgressBarDlg::kWidth, 60};

} // namespace

CProgressBarDlg::CProgressBarDlg(UiContext& ui, std::u16string message, std::u16string,
                                 WindowId owner)
    : CDlgBase(ui, owner), message_(std::move(message)) {
    SetWindowSize(ui.Scale(kWidth), ui.Scale(kHeight));
}

bool CProgressBarDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    Platform& platform = Ui().GetPlatform();
    frame_.Load(Ui(), u"skins\\Frame_progress_nr.bmp");
    LoadSkinBitmap(platform, Ui().SkinPath(u"skins\\Frame_progress_ov.bmp"), bar_, barSize_.width,
                   barSize_.height);
    font_ = CreateControlFont(Ui());
    SetTimer(kStepTimer, kStepMs);
    return true;
}

void CProgressBarDlg::OnTimer(int id) {
    if (id == kStepTimer) {
        // Example: 2 percent every 10 ms reaches 100 after 50 steps, about 500 ms; min keeps the
        // value at 100 even if a step overshoots.
        progress_ = std::min(100, progress_ + kStep);
        // Only the bar strip is invalidated, converted to scaled pixels.
        Invalidate(Ui().Scale(Rect{0, kBarTop, kWidth, kBarTop + kBarHeight}));
        if (progress_ >= 100) {
            KillTimer(kStepTimer);
            // The end timer leaves the full bar on screen for kEndMs before the dialog closes.
            SetTimer(kEndTimer, kEndMs);
        }
    } else if (id == kEndTimer) {
        KillTimer(kEndTimer);
        frame_.Release();
        bar_.reset();
        EndDialog(DialogResult::Ok);
    }
}

void CProgressBarDlg::Draw(Surface& surface, const Rect& client) {
    FillSolid(surface, client, BackgroundColour());
    frame_.Draw(surface, Ui().Scale(Rect{0, 0, kWidth, kHeight}));
    const int w = BarWidth();
    // The source rect is in the bitmap's base pixels and the destination is scaled. Example:
    // progress 50 gives width 214 and copies columns 0 to 214. At width 0 nothing is stretched.
    if (bar_ && w > 0)
        surface.StretchBitmap(*bar_, Ui().Scale(Rect{0, kBarTop, w, kBarTop + kBarHeight}),
                              {0, kBarTop, w, kBarTop + kBarHeight}, false);
    DrawCaption(surface, message_, Ui().Scale(kMessageRect), font_.get(), kTextColour,
                TextFlag::Center | kCaptionFormat);
    DrawControls(surface, client);
}
