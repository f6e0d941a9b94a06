/*
 * Holds pictures as 32-bit top-down DIB sections whose pixels are premultiplied ARGB. Make creates
 * an opaque black section; From has GDI+ convert any bitmap straight into one; CopyOf builds one
 * from another Image's plain RGB. ReadRgb turns the pixels back into plain RGB by undoing the
 * premultiplication. Files load through GDI+ and are limited to PNG and BMP, while resources are
 * tried as bitmap, then PNG, then icon. GdiplusSource lends a section's memory to a GDI+ bitmap
 * for drawing without a copy.
 */
#include "platform/win32/Win32Image.h"

#include "platform/win32/Win32Gdiplus.h"
#include "platform/win32/Win32Strings.h"

#include <algorithm>
#include <cstring>

namespace {

// Alpha 255 with zero colour bytes, the fill of a fresh image.
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
// The alpha byte alone, ORed into a pixel to make it opaque.
constexpr uint32_t kAlpha = 0xFF000000u;

// What the resource script calls the type of the PNG pictures.
constexpr const wchar_t* kPngResourceType = L"PNG";

// Files GDI+ can decode in any other format are refused by ReadWin32ImageFile.
bool IsPngOrBmp(Gdiplus::Image& image) {
    GUID format{};
    if (image.GetRawFormat(&format) != Gdiplus::Ok) {
        return false;
    }
    return IsEqualGUID(format, Gdiplus::ImageFormatPNG) ||
           IsEqualGUID(format, Gdiplus::ImageFormatBMP) ||
           IsEqualGUID(format, Gdiplus::ImageFormatMemoryBMP);
}

// Undoes premultiplication with rounding: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128;
// alpha 0 gives 0, and results are capped at 255.
uint8_t Unpremultiply(uint32_t channel, uint32_t alpha) {
    return uint8_t(alpha == 0 ? 0 : std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

std::unique_ptr<Win32Image> FromStream(IStream* stream) {
    std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream));
    if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) {
        return nullptr;
    }
    // From copies the pixels, so the stream and bitmap may go as soon as this returns.
    return Win32Image::From(*bitmap);
}

std::unique_ptr<Win32Image> PngResource(HMODULE module, int id) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), kPngResourceType);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = found ? SizeofResource(module, found) : 0;
    if (!bytes || size == 0) {
        return nullptr;
    }
    // The stream owns a copy, so the picture does not depend on the resource's memory.
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy) {
        return nullptr;
    }
    // The stream owns this copy, so the picture does not rely on the resource's memory.
    std::memcpy(GlobalLock(copy), bytes, size);
    GlobalUnlock(copy);
    IStream* stream = nullptr;
    // With TRUE the stream frees the memory when released, so it is freed here only when no stream
    // was made.
    if (CreateStreamOnHGlobal(copy, TRUE, &stream) != S_OK) {
        GlobalFree(copy);
        return nullptr;
    }
    std::unique_ptr<Win32Image> image = FromStream(stream);
    stream->Release();
    return image;
}

std::unique_ptr<Win32Image> BitmapResource(HMODULE module, int id) {
    auto* handle = static_cast<HBITMAP>(
        LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!handle) {
        return nullptr;
    }
    std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromHBITMAP(handle, nullptr));
    std::unique_ptr<Win32Image> image;
    if (bitmap && bitmap->GetLastStatus() == Gdiplus::Ok) {
        image = Win32Image::From(*bitmap);
    }
    // The GDI+ bitmap is released before the handle it was made from is deleted.
    bitmap.reset();
    DeleteObject(handle);
    return image;
}

std::unique_ptr<Win32Image> IconResource(HMODULE module, int id) {
    auto* icon = static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    if (!icon) {
        return nullptr;
    }
    std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromHICON(icon));
    std::unique_ptr<Win32Image> image;
    if (bitmap && bitmap->GetLastStatus() == Gdiplus::Ok) {
        image = Win32Image::From(*bitmap);
    }
    bitmap.reset();
    DestroyIcon(icon);
    return image;
}

} // namespace

std::unique_ptr<Win32Image> Win32Image::Make(Size size) {
    if (size.width <= 0 || size.height <= 0) {
        return nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.width;
    // A negative height makes row 0 the top, so pixel (x, y) is bits_[y * width + x]; 32-bit rows
    // need no padding.
    info.bmiHeader.biHeight = -size.height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        return nullptr;
    }
    std::unique_ptr<Win32Image> image(new Win32Image(bitmap, static_cast<uint32_t*>(bits), size));
    image->Clear();
    return image;
}

// Null when the size is zero or the pixels cannot be converted.
std::unique_ptr<Win32Image> Win32Image::From(Gdiplus::Bitmap& bitmap) {
    const Size size{int(bitmap.GetWidth()), int(bitmap.GetHeight())};
    std::unique_ptr<Win32Image> image = Make(size);
    if (!image) {
        return nullptr;
    }
    // GDI+ converts straight into the section's memory.
    Gdiplus::BitmapData data{};
    data.Width = UINT(size.width);
    data.Height = UINT(size.height);
    data.Stride = size.width * 4;
    data.PixelFormat = PixelFormat32bppPARGB;
    // With ImageLockModeUserInputBuf, GDI+ writes premultiplied ARGB into this buffer; the stride
    // of width * 4 matches Make's layout.
    data.Scan0 = image->bits_;
    Gdiplus::Rect all(0, 0, size.width, size.height);
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                        PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
        return nullptr;
    }
    bitmap.UnlockBits(&data);
    return image;
}

std::unique_ptr<Win32Image> Win32Image::CopyOf(const Image& image) {
    const Size size = image.GetSize();
    const std::vector<uint32_t> rgb = image.ReadRgb();
    // ReadRgb must give one value per pixel: a 3 by 2 image needs exactly 6.
    if (rgb.size() != size_t(std::max(size.width, 0)) * size_t(std::max(size.height, 0))) {
        return nullptr;
    }
    std::unique_ptr<Win32Image> copy = Make(size);
    if (copy) {
        for (size_t i = 0; i < rgb.size(); ++i) {
            // Opaque pixels need no premultiplication, so only the alpha byte is added.
            copy->bits_[i] = kAlpha | rgb[i];
        }
    }
    return copy;
}

Win32Image::~Win32Image() {
    DeleteObject(bitmap_);
}

std::vector<uint32_t> Win32Image::ReadRgb() const {
    // GDI may batch drawing into the section; the flush makes the memory current before it is
    // read.
    GdiFlush();
    std::vector<uint32_t> rgb;
    const size_t count = size_t(size_.width) * size_t(size_.height);
    rgb.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t pixel = bits_[i];
        const uint32_t alpha = pixel >> 24;
        // At alpha 255 the premultiplied channels already are the plain ones.
        if (alpha == 0xFF) {
            rgb.push_back(pixel & 0xFFFFFFu);
            continue;
        }
        rgb.push_back(uint32_t(Unpremultiply(pixel >> 16 & 0xFF, alpha)) << 16 |
                      uint32_t(Unpremultiply(pixel >> 8 & 0xFF, alpha)) << 8 |
                      Unpremultiply(pixel & 0xFF, alpha));
    }
    return rgb;
}

void Win32Image::Clear() {
    GdiFlush();
    std::fill(bits_, bits_ + size_t(size_.width) * size_t(size_.height), kOpaqueBlack);
}

// Sets each alpha byte to 255 and leaves the colour bytes as they are.
void Win32Image::MakeOpaque() {
    GdiFlush();
    const size_t count = size_t(size_.width) * size_t(size_.height);
    for (size_t i = 0; i < count; ++i) {
        bits_[i] |= kAlpha;
    }
}

// A Win32Image is used as it is; any other image is copied into copy, which must outlive the
// returned pointer.
const Win32Image* Win32ImageOf(const Image& image, std::unique_ptr<Win32Image>& copy) {
    if (const auto* own = dynamic_cast<const Win32Image*>(&image)) {
        return own;
    }
    copy = Win32Image::CopyOf(image);
    return copy.get();
}

// The GDI+ bitmap draws from the section's own memory without copying it, so pixels_ and copy_
// must outlive bitmap_; bitmap_ stays null when the image cannot be had or wrapped.
GdiplusSource::GdiplusSource(const Image& image) : pixels_(Win32ImageOf(image, copy_)) {
    if (!pixels_) {
        return;
    }
    GdiFlush();
    const Size size = pixels_->GetSize();
    bitmap_ = std::make_unique<Gdiplus::Bitmap>(
        size.width, size.height, size.width * 4, PixelFormat32bppPARGB,
        reinterpret_cast<BYTE*>(const_cast<uint32_t*>(pixels_->Pixels())));
    if (bitmap_->GetLastStatus() != Gdiplus::Ok) {
        bitmap_.reset();
    }
}

GdiplusSource::~GdiplusSource() = default;

std::unique_ptr<Win32Image> ReadWin32ImageFile(const std::u16string& path) {
    if (path.empty()) {
        return nullptr;
    }
    // FALSE loads the file without colour management.
    std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(Wide(path), FALSE));
    if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok || !IsPngOrBmp(*bitmap)) {
        return nullptr;
    }
    return Win32Image::From(*bitmap);
}

// The id is tried as a bitmap resource, then a PNG, then an icon; the first that loads is
// returned, and null when none does.
std::unique_ptr<Win32Image> ReadResourceImage(int id) {
    HMODULE module = GetModuleHandleW(nullptr);
    if (std::unique_ptr<Win32Image> bitmap = BitmapResource(module, id)) {
        return bitmap;
    }
    if (std::unique_ptr<Win32Image> png = PngResource(module, id)) {
        return png;
    }
    return IconResource(module, id);
}
