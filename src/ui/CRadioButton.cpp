/*
 * Implements a radio button whose selection lives in the shared RadioGroups state, keyed by bits_,
 * rather than in the button itself. Drawing and IsSelected ask that shared state each time.
 */
#include "ui/CRadioButton.h"

#include "ui/UiContext.h"

CRadioButton::CRadioButton(UiContext& ui, WindowId parent, unsigned identifier, const Rect& rect,
                           std::u16string text, ControlFlags flags, RadioBits bits)
    : CButtonBase(ui, parent, identifier, rect, std::move(text), 0, flags, 3), bits_(bits) {}

void CRadioButton::LoadImages(std::u16string_view normal, std::u16string_view hover,
                              std::u16string_view selected) {
    LoadPicture(kNormal, normal);
    LoadPicture(kHover, hover);
    LoadPicture(kSelected, selected.empty() ? hover : selected);
}

bool CRadioButton::IsSelected() const {
    return Ui().RadioGroups().IsSelected(bits_);
}

void CRadioButton::Draw(Surface& surface, const Rect&) {
    // Selection overrides the state, so a selected radio shows frame 2 even while hovered or
    // pressed.
    const int frame = IsSelected() ? 2 : State();
    DrawFrame(surface, frame, size_t(frame));
}

void CRadioButton::OnReleasedInside() {
    // Selecting before Notify lets the parent's handler read the new selection.
    Ui().RadioGroups().Select(bits_);
    Notify(NotifyCode::Released);
}
