#include "mainwnd/DpiValueAxis.h"

#include "mainwnd/DpiStepInput.h"
#include "ui/CDlgBase.h"
#include "ui/CSliderControl.h"
#include "ui/CStaticImage.h"
#include "ui/CStaticText.h"
#include "ui/UiContext.h"

#include <algorithm>

namespace {

constexpr Colour kGrey = 0xB4B4B4;
// The band of one axis, from its top edge: the value above the track, the limits at its ends,
// the edit below. The track is stretched wide so each of up to 600 steps is a pointer move.
constexpr int kTrackLeft = 84;
constexpr int kTrackRight = 344;
constexpr Rect kValueRect{150, 0, 279, 16};
// A gap of a few pixels keeps the knob at either end off the limit texts.
constexpr Rect kMinimumRect{6, 20, 72, 36};
constexpr Rect kMaximumRect{358, 20, 424, 36};
constexpr Rect kTrackRect{kTrackLeft, 27, kTrackRight, 30};
// The knob is 13 wide: its centre sits 6 pixels in from its left edge.
constexpr int kKnobLeft = 6;
constexpr int kKnobRight = 7;
constexpr Rect kSliderRect{kTrackLeft - kKnobLeft, 22, kTrackRight + kKnobRight, 35};
constexpr Rect kEditRect{172, 42, 257, 64};
constexpr uint32_t kSingleLine = TextFlag::VCenter | TextFlag::SingleLine;

Rect Below(const Rect& r, int top) {
    return {r.left, r.top + top, r.right, r.bottom + top};
}

} // namespace

DpiValueAxis::DpiValueAxis(std::span<const uint32_t> steps, int start)
    : steps_(steps), step_(std::clamp(start, 0, LastStep(steps))) {}

Rect DpiValueAxis::EditRect(int top) {
    return Below(kEditRect, top);
}

void DpiValueAxis::Create(CDlgBase& dialog, int top, unsigned valueId, unsigned sliderId,
                          const std::u16string& minimumPrefix) {
    UiContext& ui = dialog.Ui();
    dialog.Add<CStaticText>(0, kLimitText, ui.Scale(Below(kMinimumRect, top)),
                            minimumPrefix + StepText(steps_, 0), kGrey,
                            TextFlag::Right | kSingleLine);
    dialog.Add<CStaticText>(0, kLimitText, ui.Scale(Below(kMaximumRect, top)),
                            StepText(steps_, LastStep(steps_)), kGrey,
                            TextFlag::Left | kSingleLine);
    value_ = dialog.Add<CStaticText>(0, valueId, ui.Scale(Below(kValueRect, top)), u"", kGrey,
                                     TextFlag::Center | kSingleLine);
    auto* track = dialog.Add<CStaticImage>(0, kTrack, ui.Scale(Below(kTrackRect, top)), u"");
    track->LoadImage(u"skins\\Slider_bar.png");
    slider_ =
        dialog.Add<CSliderControl>(0, sliderId, ui.Scale(Below(kSliderRect, top)), u"",
                                   LastStep(steps_) + 1, ui.Scale(kKnobLeft), ui.Scale(kKnobRight));
    slider_->LoadImage(u"skins\\Slider_Circle.png");
    Show(step_);
}

void DpiValueAxis::AttachEdit(std::unique_ptr<EditField> edit) {
    edit_ = std::move(edit);
    Show(step_);
}

void DpiValueAxis::Show(int step) {
    step_ = std::clamp(step, 0, LastStep(steps_));
    const std::u16string text = StepText(steps_, step_);
    if (slider_)
        slider_->SetPos(step_);
    if (value_)
        value_->SetDisplayText(text);
    if (edit_)
        edit_->SetText(text);
}

void DpiValueAxis::CommitTyped() {
    if (edit_)
        Show(StepOfTypedValue(steps_, edit_->Text()));
}

void DpiValueAxis::FollowDrag(Point point) {
    if (slider_ && slider_->IsDragging() && !slider_->HitTest(point))
        slider_->DragTo(point.x, point.y);
}
