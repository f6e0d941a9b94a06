/*
 * Draws a DPI level label: one picture loaded into every state slot, with the value times 50
 * written centred in a strip along the top of the control.
 */
#include "ui/CDPIRadioButton.h"

#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

#include <string>

namespace {
constexpr int kValueHeight = 11;
constexpr uint32_t kValueFormat = TextFlag::WordEllipsis | TextFlag::SingleLine | TextFlag::Center;

// Copies the ASCII digits from to_string into UTF-16, so 8 becomes u"8".
std::u16string Decimal(int value) {
    const std::string text = std::to_string(value);
    return {text.begin(), text.end()};
}
} // namespace

CDPIRadioButton::CDPIRadioButton(UiContext& ui, WindowId parent, unsigned identifier,
                                 const Rect& rect, std::u16string text, ControlFlags flags)
    : CButtonBase(ui, parent, identifier, rect, std::move(text), 0, flags, 3) {}

void CDPIRadioButton::LoadImage(std::u16string_view path) {
    for (size_t slot = 0; slot < PictureSlots(); ++slot) {
        LoadPicture(slot, path);
    }
}

Rect CDPIRadioButton::ValueRect() const {
    Rect rect = GetRect();
    // Only the bottom edge moves: the strip is 11 base units high, scaled with the UI.
    rect.bottom = rect.top + Ui().Scale(kValueHeight);
    return rect;
}

void CDPIRadioButton::Draw(Surface& surface, const Rect&) {
    DrawFrame(surface, State(), size_t(State()));
    // A value_ of 16 is shown as 800.
    DrawCaption(surface, Decimal(value_ * 50), ValueRect(), GetFont(), textColour_, kValueFormat);
}
