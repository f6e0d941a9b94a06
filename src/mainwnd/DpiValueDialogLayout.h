#pragma once

#include "platform/Platform.h"

#include <memory>

class CDlgBase;
class UiContext;

// What the two DPI value dialogs share besides their axes: the title strip with its close
// button, OK and cancel, and the font of the edit fields.

constexpr int kDpiDialogWidth = 429;
constexpr int kDpiDialogOkButton = 2010;
constexpr int kDpiDialogTitleText = 273;

// The title (a language text) and the close button in the title strip.
void AddDpiDialogTitle(CDlgBase& dialog);
// OK and cancel at rectangles in base units.
void AddDpiDialogButtons(CDlgBase& dialog, const Rect& ok, const Rect& cancel);
// Tahoma of ten points at the 96 dots per inch the layout is drawn for, times UiScale.
std::unique_ptr<Font> MakeDpiEditFont(const UiContext& ui);
