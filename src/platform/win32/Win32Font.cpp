/*
 * Creates a GDI font from a FontRequest and frees it again, and finds a GDI handle for any Font.
 */
#include "platform/win32/Win32Font.h"

#include "platform/win32/Win32Strings.h"

// font_ stays null when CreateFontW fails; the destructor checks for that.
Win32Font::Win32Font(const FontRequest& request)
    : request_(request),
      font_(CreateFontW(request.height, request.width, 0, 0, request.weight, FALSE, FALSE, FALSE,
                        DWORD(request.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DWORD(request.pitchAndFamily), Wide(request.face))) {}

Win32Font::~Win32Font() {
    if (font_) {
        DeleteObject(font_);
    }
}

// A Win32Font gives its own handle; any other kind is remade from its attributes into scratch.
HFONT FontHandleOf(const Font& font, std::unique_ptr<Win32Font>& scratch) {
    if (const auto* own = dynamic_cast<const Win32Font*>(&font)) {
        return own->Handle();
    }
    scratch = std::make_unique<Win32Font>(font.Attributes());
    return scratch->Handle();
}
