/*
 * Draws a text-only button whose text colour follows the button state. On top of the base mouse
 * handling, it tells the parent once when the pointer enters and once when it leaves. The
 * hoverReported_ flag pairs each Entered report with exactly one later Left report.
 */
#include "ui/CLinkButton.h"

#include "ui/DrawingHelpers.h"

CLinkButton::CLinkButton(UiContext& ui, WindowId parent, unsigned identifier, const Rect& rect,
                         std::u16string text, uint32_t format, ControlFlags flags)
    : CButtonBase(ui, parent, identifier, rect, std::move(text), format, flags, 0) {}

void CLinkButton::Draw(Surface& surface, const Rect&) {
    // Without a strip, only the text is drawn and no frame is painted under it.
    if (HasStrip()) {
        DrawFrame(surface, State(), 0);
    }
    const Colour colour = State() == ButtonState::Normal  ? SkinColour::TextNormal
                          : State() == ButtonState::Hover ? SkinColour::TextHover
                                                          : SkinColour::TextPressed;
    DrawText(surface, Text(), colour, kCaptionFormat);
}

bool CLinkButton::OnMouseMove(uint32_t flags, Point point) {
    const bool changed = CButtonBase::OnMouseMove(flags, point);
    // Disabled or pressed buttons send no enter or leave report, so dragging a pressed link out
    // sends no Left until a later move while not pressed.
    if (IsDisabled() || State() == ButtonState::Pressed) {
        return changed;
    }
    if (HitTest(point) && !hoverReported_) {
        hoverReported_ = true;
        Notify(NotifyCode::Entered);
    } else if (!HitTest(point) && hoverReported_) {
        hoverReported_ = false;
        Notify(NotifyCode::Left);
    }
    return changed;
}
