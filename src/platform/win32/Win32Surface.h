#pragma once

#include "platform/Platform.h"

#include <windows.h>

#include <functional>

// Painting into the bitmap selected into a memory DC (a window's off-screen frame or a created
// picture): GDI for fills, copies and text, GDI+ for the stretched pictures.
class Win32Surface : public Surface {
  public:
    // The program icon by resource id; null when there is none.
    using IconSource = std::function<HICON(int)>;

    Win32Surface(HDC dc, Size size, IconSource icons);
    ~Win32Surface() override;
    Win32Surface(const Win32Surface&) = delete;
    Win32Surface& operator=(const Win32Surface&) = delete;

    Size GetSize() const override { return size_; }
    void Fill(const Rect& rect, Colour colour) override;
    void DrawImage(const Image& image, const RectF& dest, const Rect& source) override;
    void StretchBitmap(const Image& image, const Rect& dest, const Rect& source,
                       bool halftone) override;
    void DrawString(const std::u16string& text, const Rect& rect, const Font& font, Colour colour,
                    uint32_t flags) override;
    void SetPixel(Point point, Colour colour) override;
    void DrawIcon(int iconId, const Rect& rect) override;

  private:
    HDC dc_;
    Size size_;
    IconSource icons_;
    // The source of the bitmap copies, made at the first one.
    HDC sourceDc_ = nullptr;
};
