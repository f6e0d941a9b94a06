#pragma once

#include "platform/Platform.h"

#include <windows.h>

#include <memory>

namespace Gdiplus {
class Bitmap;
}

// A picture held as a top-down 32-bit DIB section of premultiplied ARGB (GDI+'s PARGB): GDI
// paints into it through a memory DC, GDI+ draws from it without a copy, and its colour bytes
// are the picture laid on black, which is what a bitmap copy shows.
class Win32Image : public Image {
  public:
    // Opaque black; nothing when the size is empty or the section cannot be made.
    static std::unique_ptr<Win32Image> Make(Size size);
    // A copy of the GDI+ picture's pixels.
    static std::unique_ptr<Win32Image> From(Gdiplus::Bitmap& bitmap);
    // A copy of the picture's visible pixels, for an Image of another kind.
    static std::unique_ptr<Win32Image> CopyOf(const Image& image);

    ~Win32Image() override;
    Win32Image(const Win32Image&) = delete;
    Win32Image& operator=(const Win32Image&) = delete;

    Size GetSize() const override { return size_; }
    std::vector<uint32_t> ReadRgb() const override;

    HBITMAP Bitmap() const { return bitmap_; }
    uint32_t* Pixels() { return bits_; }
    const uint32_t* Pixels() const { return bits_; }
    // GDI leaves alpha 0 where it painted; a picture painted into is opaque.
    void MakeOpaque();
    // Opaque black again, as Make gives it.
    void Clear();

  private:
    Win32Image(HBITMAP bitmap, uint32_t* bits, Size size)
        : bitmap_(bitmap), bits_(bits), size_(size) {}

    HBITMAP bitmap_;
    uint32_t* bits_;
    Size size_;
};

// The pixels of any Image: a Win32Image as it is, one of another kind copied into `copy`, which
// must outlive their use; null when the image has no pixels.
const Win32Image* Win32ImageOf(const Image& image, std::unique_ptr<Win32Image>& copy);

// GDI+ reads a Win32Image in place; any other Image through a copy. The GDI+ bitmap must not
// outlive the image.
class GdiplusSource {
  public:
    explicit GdiplusSource(const Image& image);
    ~GdiplusSource();
    GdiplusSource(const GdiplusSource&) = delete;
    GdiplusSource& operator=(const GdiplusSource&) = delete;

    // Null when the image has no pixels.
    Gdiplus::Bitmap* Get() const { return bitmap_.get(); }
    const Win32Image* Pixels() const { return pixels_; }

  private:
    std::unique_ptr<Win32Image> copy_;
    const Win32Image* pixels_ = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> bitmap_;
};

// PNG or BMP files only, as the other backends read them; nothing when missing or unreadable.
std::unique_ptr<Win32Image> ReadWin32ImageFile(const std::u16string& path);
// The program's numbered resources: a bitmap, a "PNG" resource or an icon, in that order.
std::unique_ptr<Win32Image> ReadResourceImage(int id);
