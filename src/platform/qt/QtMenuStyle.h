#pragma once

#include "platform/Platform.h"

#include <QString>

class QMenu;

// The style sheet that draws a context menu in the skin's colours; paddings follow the font so
// the rows keep their proportions at every scale.
QString MenuStyleSheet(const MenuStyle& style, int fontHeight);

// Font and style sheet of the skin on a menu about to open.
void ApplyMenuStyle(QMenu& menu, const MenuStyle& style);
