/*
 * Implements the drop-down field. Draw picks a strip frame or a slot from the popup, locked and
 * mouse states. The mouse handlers track enter and leave under notifyMessage_ with per-entry
 * counters. A press goes under the identifier, and a release goes under notifyMessage_.
 */
#include "ui/CComboButton.h"

#include "ui/DrawingHelpers.h"

namespace {
// hoverCount_ rises from 0 to 4 on the first four moves, each sending Entered. The fifth move sets
// hoverReported_ and sends a last Entered, so one entry gives five.
constexpr int kLastCountedHover = 3;
} // namespace

CComboButton::CComboButton(UiContext& ui, WindowId parent, uint32_t notifyMessage,
                           unsigned identifier, const Rect& rect, std::u16string text,
                           uint32_t format, ControlFlags flags, std::u16string valueText)
    : CButtonBase(ui, parent, identifier, rect, std::move(text), format, flags, 2),
      valueText_(std::move(valueText)), notifyMessage_(notifyMessage) {}

void CComboButton::LoadImages(std::u16string_view normal, std::u16string_view hover) {
    LoadPicture(kNormal, normal);
    LoadPicture(kHover, hover);
}

void CComboButton::Draw(Surface& surface, const Rect&) {
    int frame = 0;
    // A locked combo with a strip uses frames 3 and 4; locked and pressed shows 3.
    if (HasStrip() && locked_) {
        frame = State() == ButtonState::Hover ? 4 : 3;
    } else if (HasStrip()) {
        // An open popup holds the hover frame regardless of the mouse.
        frame = popupOpen_ ? 1 : State();
    } else {
        // Without a strip only the normal and hover slots exist, so pressed draws as hover.
        frame = popupOpen_ || State() != ButtonState::Normal ? 1 : 0;
    }
    DrawFrame(surface, frame, frame == 0 ? kNormal : kHover);
    const Colour colour = frame == 0 ? SkinColour::TextNormal : SkinColour::TextHover;
    DrawText(surface, valueText_, colour, kCaptionFormat);
}

bool CComboButton::OnMouseMove(uint32_t, Point point) {
    // While pressed, moves are ignored, so the pressed look lasts until the release.
    if (IsDisabled() || State() == ButtonState::Pressed) {
        return false;
    }
    if (HitTest(point)) {
        const bool changed = SetState(ButtonState::Hover);
        if (!hoverReported_) {
            outside_ = false;
            if (hoverCount_ <= kLastCountedHover) {
                ++hoverCount_;
            } else {
                hoverReported_ = true;
            }
            NotifyAs(notifyMessage_, Identifier(), NotifyCode::Entered);
        }
        return changed;
    }
    const bool changed = SetState(ButtonState::Normal);
    // Left is sent once per exit and not while the popup is open. If the popup closes with the
    // mouse outside, the next move outside sends it. Resetting the counters lets the next entry
    // report again.
    if (!outside_ && !popupOpen_) {
        hoverReported_ = false;
        hoverCount_ = 0;
        outside_ = true;
        NotifyAs(notifyMessage_, Identifier(), NotifyCode::Left);
    }
    return changed;
}

bool CComboButton::OnLButtonDown(uint32_t, Point point) {
    if (IsDisabled() || !HitTest(point)) {
        return false;
    }
    const bool changed = SetState(ButtonState::Pressed);
    // A locked combo still takes the pressed state and look; only the notification is withheld.
    if (!locked_) {
        Notify(NotifyCode::Pressed);
    }
    return changed;
}

bool CComboButton::OnLButtonUp(uint32_t, Point point) {
    if (IsDisabled()) {
        return false;
    }
    // A release outside only restores the normal state and sends nothing.
    if (!HitTest(point)) {
        return SetState(ButtonState::Normal);
    }
    const bool changed = SetState(ButtonState::Hover);
    if (!locked_) {
        NotifyAs(notifyMessage_, Identifier(), NotifyCode::Released);
    }
    return changed;
}
