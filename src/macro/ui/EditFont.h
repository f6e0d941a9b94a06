#pragma once

#include "platform/Platform.h"

#include <memory>

class UiContext;

// The font of the macro dialogs' edit fields and value texts: Tahoma of 10 points at the
// interface scale.
inline constexpr const char16_t* kEditFontFace = u"Tahoma";
// Its height in pixels, negative as a character height.
int EditFontHeight(const UiContext& ui);
std::unique_ptr<Font> MakeEditFont(const UiContext& ui);
