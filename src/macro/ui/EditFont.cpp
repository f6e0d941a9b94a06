#include "macro/ui/EditFont.h"

#include "ui/UiContext.h"

namespace {

// 10 points at 96 pixels per inch; the interface scale alone sizes it, whatever the screen.
constexpr int kEditFontPixels = 13;

} // namespace

int EditFontHeight(const UiContext& ui) {
    return -ui.Scale(kEditFontPixels);
}

std::unique_ptr<Font> MakeEditFont(const UiContext& ui) {
    return ui.GetPlatform().MakeFont({kEditFontFace, EditFontHeight(ui), 0, 0, 1, 0});
}
