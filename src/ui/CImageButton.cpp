/*
 * Draws a two-picture push button whose caption colour follows its state. It notifies the owner on
 * release and, when set to, on every move inside it.
 */
#include "ui/CImageButton.h"

#include "ui/DrawingHelpers.h"

CImageButton::CImageButton(UiContext& ui, WindowId parent, unsigned identifier, const Rect& rect,
                           std::u16string text, uint32_t format, ControlFlags flags)
    : CButtonBase(ui, parent, identifier, rect, std::move(text), format, flags, 2) {}

void CImageButton::LoadImages(std::u16string_view normal, std::u16string_view hover) {
    LoadPicture(kNormal, normal);
    // An empty hover path reuses the normal picture, so hovering looks unchanged.
    LoadPicture(kHover, hover.empty() ? normal : hover);
}

void CImageButton::Draw(Surface& surface, const Rect&) {
    const int state = State();
    // Every state other than Normal, pressed included, draws the hover picture.
    DrawFrame(surface, state, state == ButtonState::Normal ? kNormal : kHover);
    const Colour colour = state == ButtonState::Normal  ? SkinColour::TextNormal
                          : state == ButtonState::Hover ? SkinColour::TextHover
                                                        : SkinColour::TextPressed;
    DrawText(surface, Text(), colour, kCaptionFormat);
}

bool CImageButton::OnMouseMove(uint32_t flags, Point point) {
    // The base state update runs first. The MovingOver notice does not affect the returned repaint
    // flag.
    const bool changed = CButtonBase::OnMouseMove(flags, point);
    if (reportsMoves_ && !IsDisabled() && HitTest(point)) {
        Notify(NotifyCode::MovingOver);
    }
    return changed;
}

void CImageButton::OnReleasedInside() {
    // The identifier also travels in wParam.
    Notify(NotifyCode::Released, Identifier());
}
