/*
 * Loads a frame through the program's skin path and stretches the whole picture over the
 * destination.
 */
#include "ui/SkinFrame.h"

#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

void SkinFrame::Load(UiContext& ui, std::u16string_view skinPath) {
    LoadSkinBitmap(ui.GetPlatform(), ui.SkinPath(skinPath), bitmap_, size_.width, size_.height);
}

void SkinFrame::Draw(Surface& surface, const Rect& dest) const {
    // A failed load leaves bitmap_ empty.
    if (bitmap_)
        surface.StretchBitmap(*bitmap_, dest, {0, 0, size_.width, size_.height}, false);
}
