#pragma once

#include "platform/Geometry.h"
#include "platform/Platform.h"

#include <memory>
#include <string_view>

class UiContext;

// A dialog's BMP frame, stretched whole over a rectangle at each paint. A frame that did not
// load draws nothing.
class SkinFrame {
  public:
    // `skinPath` is relative to the program folder ("skins\\Frame_common.bmp").
    void Load(UiContext& ui, std::u16string_view skinPath);
    void Draw(Surface& surface, const Rect& dest) const;
    void Release() { bitmap_.reset(); }

  private:
    std::unique_ptr<Image> bitmap_;
    Size size_;
};
