/*
 * Draws onto a memory DC supplied by the caller. Solid fills and text go through GDI, scaled
 * pictures through GDI+ or StretchBlt, and icons through a callback. Each draw call puts back the
 * DC state it changes (background colour, font, modes, brush origin), so calls can come in any
 * order. The only state kept between calls is a source DC for bitmap copies, created lazily and
 * deleted with the surface.
 */
#include "platform/win32/Win32Surface.h"

#include "platform/win32/Win32Convert.h"
#include "platform/win32/Win32Font.h"
#include "platform/win32/Win32Gdiplus.h"
#include "platform/win32/Win32Image.h"
#include "platform/win32/Win32Strings.h"

namespace {

// Captions show an ampersand as it is written, as on the other platforms.
constexpr UINT kNoPrefix = DT_NOPREFIX;

} // namespace

Win32Surface::Win32Surface(HDC dc, Size size, IconSource icons)
    : dc_(dc), size_(size), icons_(std::move(icons)) {}

Win32Surface::~Win32Surface() {
    if (sourceDc_) {
        DeleteDC(sourceDc_);
    }
    GdiFlush();
}

void Win32Surface::Fill(const Rect& rect, Colour colour) {
    const RECT area = ToRECT(rect);
    const COLORREF previous = SetBkColor(dc_, colour);
    // ExtTextOutW with ETO_OPAQUE and no text paints the rectangle in the background colour, a
    // solid fill that needs no brush.
    ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    SetBkColor(dc_, previous);
}

// A graphics object per draw, with high-quality interpolation and the half-pixel offset.
void Win32Surface::DrawImage(const Image& image, const RectF& dest, const Rect& source) {
    if (source.IsEmpty()) {
        return;
    }
    const GdiplusSource pixels(image);
    if (!pixels.Get()) {
        return;
    }
    // GDI batches its calls, so flushing before GDI+ draws on the same DC keeps earlier fills and
    // text beneath the picture.
    GdiFlush();
    Gdiplus::Graphics graphics(dc_);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.DrawImage(pixels.Get(), Gdiplus::RectF(dest.x, dest.y, dest.width, dest.height),
                       Gdiplus::REAL(source.left), Gdiplus::REAL(source.top),
                       Gdiplus::REAL(source.Width()), Gdiplus::REAL(source.Height()),
                       Gdiplus::UnitPixel);
    // The synchronous flush puts the picture in the bitmap before later GDI calls draw over it.
    graphics.Flush(Gdiplus::FlushIntentionSync);
}

// The premultiplied colours are the picture laid on black: copied as they are, the picture
// shows as an opaque bitmap does.
void Win32Surface::StretchBitmap(const Image& image, const Rect& dest, const Rect& source,
                                 bool halftone) {
    if (source.IsEmpty() || dest.IsEmpty()) {
        return;
    }
    std::unique_ptr<Win32Image> copy;
    // Win32ImageOf may convert the image into a temporary held by copy, which must outlive the
    // StretchBlt below.
    const Win32Image* pixels = Win32ImageOf(image, copy);
    if (!pixels) {
        return;
    }
    if (!sourceDc_) {
        sourceDc_ = CreateCompatibleDC(dc_);
    }
    const HGDIOBJ previous = SelectObject(sourceDc_, pixels->Bitmap());
    const int previousMode = SetStretchBltMode(dc_, halftone ? HALFTONE : COLORONCOLOR);
    POINT origin{};
    // HALFTONE mode needs the brush origin set after SetStretchBltMode; the old origin is restored
    // afterwards.
    SetBrushOrgEx(dc_, 0, 0, &origin);
    StretchBlt(dc_, dest.left, dest.top, dest.Width(), dest.Height(), sourceDc_, source.left,
               source.top, source.Width(), source.Height(), SRCCOPY);
    SetBrushOrgEx(dc_, origin.x, origin.y, nullptr);
    SetStretchBltMode(dc_, previousMode);
    SelectObject(sourceDc_, previous);
}

void Win32Surface::DrawString(const std::u16string& text, const Rect& rect, const Font& font,
                              Colour colour, uint32_t flags) {
    std::unique_ptr<Win32Font> scratch;
    const HGDIOBJ previousFont = SelectObject(dc_, FontHandleOf(font, scratch));
    const int previousMode = SetBkMode(dc_, TRANSPARENT);
    const COLORREF previousColour = SetTextColor(dc_, colour);
    RECT area = ToRECT(rect);
    // kNoPrefix is always added, so an & in the text is drawn instead of underlining the next
    // character.
    DrawTextW(dc_, Wide(text), int(text.size()), &area, flags | kNoPrefix);
    SetTextColor(dc_, previousColour);
    SetBkMode(dc_, previousMode);
    SelectObject(dc_, previousFont);
}

void Win32Surface::SetPixel(Point point, Colour colour) {
    ::SetPixel(dc_, point.x, point.y, colour);
}

void Win32Surface::DrawIcon(int iconId, const Rect& rect) {
    HICON icon = icons_ ? icons_(iconId) : nullptr;
    if (icon && !rect.IsEmpty()) {
        DrawIconEx(dc_, rect.left, rect.top, icon, rect.Width(), rect.Height(), 0, nullptr,
                   DI_NORMAL);
    }
}
