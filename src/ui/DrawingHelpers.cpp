/*
 * Loads skin bitmaps and reports their size, averages a bitmap's pixels into one colour, builds
 * the control font from the language settings, and fills or captions a surface. Each function
 * stands alone and keeps no state between calls.
 */
#include "ui/DrawingHelpers.h"

#include "ui/UiContext.h"

#include <algorithm>
#include <vector>

bool LoadSkinBitmap(Platform& platform, const std::u16string& path, std::unique_ptr<Image>& bitmap,
                    int& width, int& height) {
    // The caller's bitmap is replaced before the check, so a failed load leaves it empty while
    // width and height keep their previous values.
    bitmap = platform.LoadImageFile(path);
    if (!bitmap) {
        return false;
    }
    const Size size = bitmap->GetSize();
    width = size.width;
    height = size.height;
    return true;
}

bool AverageColor(const Image& bitmap, Colour& colour) {
    const Size size = bitmap.GetSize();
    const std::vector<uint32_t> rgb = bitmap.ReadRgb();
    // The height is clamped at 0, so a negative height gives a count of 0 and a false result; a
    // pixel read shorter than the count also fails instead of indexing past the vector.
    const uint64_t count = uint64_t(size.width) * uint64_t(std::max(size.height, 0));
    if (count == 0 || rgb.size() < count) {
        return false;
    }
    uint64_t red = 0;
    uint64_t green = 0;
    uint64_t blue = 0;
    // Sums are 64-bit. For example, two pixels 0x00FF0000 and 0x00010000 give a red sum of 256,
    // and 256 / 2 stores red 128.
    for (uint64_t i = 0; i < count; ++i) {
        red += (rgb[i] >> 16) & 0xFF;
        green += (rgb[i] >> 8) & 0xFF;
        blue += rgb[i] & 0xFF;
    }
    colour = Rgb(uint8_t(red / count), uint8_t(green / count), uint8_t(blue / count));
    return true;
}

std::unique_ptr<Font> CreateControlFont(const UiContext& ui) {
    const auto& settings = ui.ControlFontSettings();
    // The settings' height and face, with weight left at its default of 0.
    return CreateControlFont(ui, settings.height, settings.face);
}

std::unique_ptr<Font> CreateControlFont(const UiContext& ui, int height, const std::u16string& face,
                                        int weight) {
    FontRequest entry;
    entry.face = face;
    entry.height = height;
    entry.weight = weight;
    // Only the character set comes from the settings here; the face and height passed in replace
    // the ones in the settings.
    entry.charset = ui.ControlFontSettings().charset;
    entry.pitchAndFamily = 0x20;
    return ui.GetPlatform().MakeFont(entry);
}

void FillSolid(Surface& surface, const Rect& rect, Colour colour) {
    surface.Fill(rect, colour);
}

void DrawCaption(Surface& surface, const std::u16string& text, const Rect& rect, const Font* font,
                 Colour colour, uint32_t flags) {
    if (text.empty() || font == nullptr) {
        return;
    }
    surface.DrawString(text, rect, *font, colour, flags);
}
