#pragma once

#include "platform/Platform.h"

#include <windows.h>

#include <memory>

// A GDI font made with CreateFontW from the request.
class Win32Font : public Font {
  public:
    explicit Win32Font(const FontRequest& request);
    ~Win32Font() override;
    Win32Font(const Win32Font&) = delete;
    Win32Font& operator=(const Win32Font&) = delete;

    const FontRequest& Attributes() const override { return request_; }
    HFONT Handle() const { return font_; }

  private:
    FontRequest request_;
    HFONT font_;
};

// The GDI font of any Font; one of another kind is made into `scratch`, which must outlive the
// use of the handle.
HFONT FontHandleOf(const Font& font, std::unique_ptr<Win32Font>& scratch);
