#pragma once

#include "platform/Platform.h"

#include <functional>
#include <string>
#include <vector>

// Word wrapping as the desktops do it, so a dialog can make room for a text before it is drawn:
// lines break at spaces and between ideographs, explicit line ends start a new line, and a word
// wider than the line keeps a line of its own.
std::vector<std::u16string> WrapLines(const std::u16string& text, int width,
                                      const std::function<int(const std::u16string&)>& measure);

// The height the text takes wrapped to the width in the font.
int WrappedHeight(const Platform& platform, const std::u16string& text, const Font& font,
                  int width);
