#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class CDlgBase;
class CSliderControl;
class CStaticText;

// One axis of the DPI value dialogs: a working step into the sensor's step table, shown by a
// slider over every step, a value text and an edit field, which also takes a typed resolution.
// The axis's controls sit in a band of its dialog whose top edge the dialog gives.
class DpiValueAxis {
  public:
    static constexpr unsigned kLimitText = 2012; // the minimum and the maximum share it
    static constexpr unsigned kTrack = 2020;

    // `steps` outlives the axis; `start` is kept within the table.
    DpiValueAxis(std::span<const uint32_t> steps, int start);

    // The limit texts (the minimum after `minimumPrefix`), the value text, the track and the
    // slider, in list 0 of the dialog; `top` in base units.
    void Create(CDlgBase& dialog, int top, unsigned valueId, unsigned sliderId,
                const std::u16string& minimumPrefix);
    // Where the edit field of the band at `top` goes, in base units.
    static Rect EditRect(int top);
    // The dialog made the edit field (only a dialog can); the axis shows its step in it.
    void AttachEdit(std::unique_ptr<EditField> edit);
    void ReleaseEdit() { edit_.reset(); }

    int Step() const { return step_; }
    // The working step, kept within the table; the slider, value text and edit follow.
    void Show(int step);
    // The edit's text, snapped to a step, becomes the working step.
    void CommitTyped();
    // One step down (-1) or up (+1), not past either end.
    void StepBy(int delta) { Show(step_ + delta); }

    CSliderControl* Slider() const { return slider_; }
    EditField* Edit() const { return edit_.get(); }
    bool HasFocus() const { return edit_ && edit_->HasFocus(); }
    // The dialog's mouse moves: a drag of the slider goes on while the pointer is outside it.
    void FollowDrag(Point point);

  private:
    std::span<const uint32_t> steps_;
    int step_;
    CSliderControl* slider_ = nullptr;
    CStaticText* value_ = nullptr;
    std::unique_ptr<EditField> edit_;
};
