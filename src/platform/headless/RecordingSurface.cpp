/*
 * Each Surface call appends a PaintOp through Record and then rasterises what it can into pixels_.
 * Fills and pixels go straight in, and pictures go through Blit with nearest-neighbour scaling.
 */
#include "platform/headless/RecordingSurface.h"

#include "platform/headless/HeadlessImage.h"

#include <cmath>

std::u16string ImageSource(const Image& image) {
    const auto* own = dynamic_cast<const HeadlessImage*>(&image);
    return own ? own->Source() : u"foreign";
}

namespace {

// Picture pixels are 0x00RRGGBB; the bytes are split and rebuilt in the surface's Colour layout.
Colour FromRgb(uint32_t rgb) {
    return Rgb(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
}

// Origin and extent are rounded separately: x 1.4 and width 2.6 give left 1 and right 1 + 3 = 4.
Rect Rounded(const RectF& r) {
    const int left = int(std::lround(r.x));
    const int top = int(std::lround(r.y));
    return {left, top, left + int(std::lround(r.width)), top + int(std::lround(r.height))};
}

} // namespace

void RecordingSurface::Fill(const Rect& rect, Colour colour) {
    PaintOp& op = Record(PaintKind::Fill);
    op.rect = rect;
    op.colour = colour;
    pixels_.Fill(rect, colour);
}

void RecordingSurface::DrawImage(const Image& image, const RectF& dest, const Rect& source) {
    PaintOp& op = Record(PaintKind::DrawImage);
    op.dest = dest;
    op.source = source;
    op.image = ImageSource(image);
    Blit(image, Rounded(dest), source);
}

void RecordingSurface::StretchBitmap(const Image& image, const Rect& dest, const Rect& source,
                                     bool halftone) {
    PaintOp& op = Record(PaintKind::StretchBitmap);
    op.rect = dest;
    op.source = source;
    op.halftone = halftone;
    op.image = ImageSource(image);
    Blit(image, dest, source);
}

void RecordingSurface::DrawString(const std::u16string& text, const Rect& rect, const Font& font,
                                  Colour colour, uint32_t flags) {
    PaintOp& op = Record(PaintKind::DrawString);
    op.rect = rect;
    op.colour = colour;
    op.text = text;
    op.flags = flags;
    op.font = font.Attributes();
}

void RecordingSurface::SetPixel(Point point, Colour colour) {
    PaintOp& op = Record(PaintKind::SetPixel);
    op.rect = {point.x, point.y, point.x + 1, point.y + 1};
    op.colour = colour;
    pixels_.Set(point, colour);
}

void RecordingSurface::DrawIcon(int iconId, const Rect& rect) {
    PaintOp& op = Record(PaintKind::DrawIcon);
    op.rect = rect;
    op.iconId = iconId;
}

PaintOp& RecordingSurface::Record(PaintKind kind) {
    // The reference points into ops_, so each caller fills it before the next Record, which may
    // reallocate.
    PaintOp& op = ops_.emplace_back();
    op.kind = kind;
    return op;
}

void RecordingSurface::Blit(const Image& image, const Rect& dest, const Rect& source) {
    const Size size = image.GetSize();
    const auto* own = dynamic_cast<const HeadlessImage*>(&image);
    // A HeadlessImage lends its pixels by reference; any other image is copied once through
    // ReadRgb.
    const std::vector<uint32_t> copied = own ? std::vector<uint32_t>{} : image.ReadRgb();
    const std::vector<uint32_t>& rgb = own ? own->Rgb() : copied;
    const Rect src = source.Intersect({0, 0, size.width, size.height});
    // Nothing is drawn when the pixels are unknown or any rectangle is empty, which also keeps
    // dest's height and width from serving as zero divisors below.
    if (rgb.empty() || src.IsEmpty() || dest.IsEmpty() || source.IsEmpty()) {
        return;
    }
    const Rect target = dest.Intersect(pixels_.Bounds());
    for (int y = target.top; y < target.bottom; ++y) {
        // Each target row maps back proportionally into the unclipped source: source height 10,
        // dest height 20 and y - top 7 give 7 * 10 / 20 = 3. The product is 64-bit to avoid
        // overflow.
        const int sy = source.top + int(int64_t(y - dest.top) * source.Height() / dest.Height());
        for (int x = target.left; x < target.right; ++x) {
            const int sx =
                source.left + int(int64_t(x - dest.left) * source.Width() / dest.Width());
            // Mapped points outside the picture are skipped, not read out of range.
            if (src.Contains({sx, sy})) {
                pixels_.Set({x, y}, FromRgb(rgb[size_t(sy) * size_t(size.width) + size_t(sx)]));
            }
        }
    }
}
