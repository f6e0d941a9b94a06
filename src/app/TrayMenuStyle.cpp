/*
 * Builds the tray menu's style from the control font and the skin's colours.
 */
#include "app/TrayMenuStyle.h"

#include "ui/DrawingHelpers.h"

namespace {

// The panel and edge tones of the main window's background picture.
constexpr Colour kPanel = Rgb(21, 23, 26);
constexpr Colour kPanelEdge = Rgb(44, 48, 54);
// The pitch-and-family byte of the requested font.
constexpr int kSwissFamily = 0x20;

} // namespace

MenuStyle TrayMenuStyle(const LanguageTexts::Font& controlFont) {
    FontRequest font;
    font.face = controlFont.face;
    font.height = controlFont.height;
    font.charset = controlFont.charset;
    font.pitchAndFamily = kSwissFamily;
    // Only the background and edge use this file's panel tones; text and highlight take skin
    // colours.
    return {.font = font,
            .background = kPanel,
            .text = SkinColour::TextNormal,
            .highlight = SkinColour::Selection,
            .highlightText = SkinColour::TextHover,
            .edge = kPanelEdge};
}
