/*
 * Implements the two-state button. Draw picks a frame from the checked flag or the mouse state,
 * then the matching colour and caption. A completed click inverts the flag, then notifies the
 * dialog.
 */
#include "ui/CCheckButton.h"

#include "ui/DrawingHelpers.h"

CCheckButton::CCheckButton(UiContext& ui, WindowId parent, unsigned identifier, const Rect& rect,
                           std::u16string text, uint32_t format, ControlFlags flags)
    : CButtonBase(ui, parent, identifier, rect, std::move(text), format, flags, 4) {}

void CCheckButton::LoadImages(std::u16string_view normal, std::u16string_view hover,
                              std::u16string_view checked) {
    LoadPicture(kNormal, normal);
    LoadPicture(kHover, hover);
    // An empty checked path reuses the hover picture, so slot 2 is never left blank.
    LoadPicture(kChecked, checked.empty() ? hover : checked);
}

void CCheckButton::SetCaptions(std::u16string unchecked, std::u16string checked) {
    uncheckedCaption_ = std::move(unchecked);
    checkedCaption_ = std::move(checked);
}

void CCheckButton::Draw(Surface& surface, const Rect&) {
    // Without a loaded disabled picture, a disabled button falls through and draws its normal
    // look.
    if (IsDisabled() && Picture(kDisabled).IsLoaded()) {
        DrawFrame(surface, int(kDisabled), kDisabled);
        DrawText(surface, Text(), disabledColour_, kCaptionFormat);
        return;
    }
    // Pressed is state 2, so an unchecked button being pressed also shows the checked picture,
    // colour and caption.
    const int frame = checked_ ? 2 : State();
    Colour colour = normalColour_;
    const std::u16string* caption = &uncheckedCaption_;
    if (frame == 1) {
        colour = hoverColour_;
    } else if (frame == 2) {
        colour = checkedColour_;
        caption = &checkedCaption_;
    }
    if (!caption->empty()) {
        // StoreText avoids a repaint during drawing. The stored caption remains the text
        // afterwards, and an empty caption leaves the current text.
        StoreText(*caption);
    }
    DrawFrame(surface, frame, size_t(frame));
    DrawText(surface, Text(), colour, kCaptionFormat);
}

void CCheckButton::OnReleasedInside() {
    // The flag is flipped before Notify, so the dialog's handler already reads the new value
    // through GetCheck.
    checked_ = !checked_;
    Notify(NotifyCode::Released);
}
