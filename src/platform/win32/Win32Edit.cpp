/*
 * Wraps a native single-line EDIT control behind the EditField interface. Create makes the
 * control, stores the wrapper's pointer on it as a window property, and gives it a private copy of
 * the font and the text limit. Every later call first checks Alive, so the wrapper may outlive its
 * control when the parent window is destroyed, and then does nothing. The parent finds the wrapper
 * with FromHwnd and takes its text and background colours from ColoursFor.
 */
#include "platform/win32/Win32Edit.h"

#include "platform/win32/Win32Strings.h"

#include <vector>

namespace {

// The property under which each control keeps its wrapper's pointer; FromHwnd, Alive and the
// destructor read or remove it.
constexpr const wchar_t* kEditProperty = L"CorvexEdit";

// Builds a new font from the attributes of the given one; null when there is no font or its
// attributes cannot be read.
HFONT CopyOf(HFONT font) {
    LOGFONTW attributes{};
    if (!font || GetObjectW(font, sizeof attributes, &attributes) == 0) {
        return nullptr;
    }
    return CreateFontIndirectW(&attributes);
}

} // namespace

std::unique_ptr<Win32Edit> Win32Edit::Create(HWND parent, int id, const Rect& rect, HFONT font,
                                             const EditStyle& style) {
    const DWORD alignment = style.centred ? ES_CENTER : ES_LEFT;
    // Only the low 16 bits of id are kept, the part WM_COMMAND reports in its wParam's low word:
    // 0x12345 becomes 0x2345.
    HWND edit = CreateWindowExW(
        0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | alignment, rect.left,
        rect.top, rect.Width(), rect.Height(), parent,
        reinterpret_cast<HMENU>(intptr_t(id & 0xFFFF)), GetModuleHandleW(nullptr), nullptr);
    if (!edit) {
        return nullptr;
    }
    // The property is set straight after creation, so FromHwnd finds the wrapper for every later
    // message to the control.
    std::unique_ptr<Win32Edit> field(new Win32Edit(edit, CopyOf(font), style));
    SetPropW(edit, kEditProperty, field.get());
    SendMessageW(edit, WM_SETFONT, WPARAM(field->font_), FALSE);
    // Zero lifts the limit to the control's largest.
    SendMessageW(edit, EM_SETLIMITTEXT, WPARAM(std::max(style.maxLength, 0)), 0);
    return field;
}

// The brush is made once and lives until the destructor; ColoursFor hands out this same brush each
// time.
Win32Edit::Win32Edit(HWND edit, HFONT font, const EditStyle& style)
    : edit_(edit), font_(font), text_(style.text), background_(style.background),
      brush_(CreateSolidBrush(style.background)) {}

Win32Edit* Win32Edit::FromHwnd(HWND hwnd) {
    return static_cast<Win32Edit*>(GetPropW(hwnd, kEditProperty));
}

// The control is destroyed before its font is deleted, so it never holds a deleted font; the brush
// and font go even when the control has already gone.
Win32Edit::~Win32Edit() {
    if (Alive()) {
        RemovePropW(edit_, kEditProperty);
        DestroyWindow(edit_);
    }
    DeleteObject(brush_);
    if (font_) {
        DeleteObject(font_);
    }
}

// The handle may have been destroyed with the parent; a reused handle would not carry this
// edit's property.
bool Win32Edit::Alive() const {
    return IsWindow(edit_) && GetPropW(edit_, kEditProperty) == this;
}

std::u16string Win32Edit::Text() const {
    if (!Alive()) {
        return {};
    }
    // One more slot than the length for the terminating zero: "abc" has length 3 and needs a
    // buffer of 4.
    const int length = GetWindowTextLengthW(edit_);
    std::vector<wchar_t> buffer(size_t(length) + 1, L'\0');
    const int read = GetWindowTextW(edit_, buffer.data(), length + 1);
    // GetWindowTextW returns the characters copied without the zero, or 0 when nothing was read.
    return FromWide(buffer.data(), size_t(std::max(read, 0)));
}

void Win32Edit::SetText(const std::u16string& text) {
    if (Alive()) {
        SetWindowTextW(edit_, Wide(text));
    }
}

void Win32Edit::SelectAll() {
    if (Alive()) {
        // A start of 0 and an end of -1 select all of the text.
        SendMessageW(edit_, EM_SETSEL, 0, -1);
    }
}

void Win32Edit::CaretToEnd() {
    if (Alive()) {
        const int length = GetWindowTextLengthW(edit_);
        // Start and end both at the length put the caret after the last character with nothing
        // selected.
        SendMessageW(edit_, EM_SETSEL, WPARAM(length), LPARAM(length));
    }
}

void Win32Edit::Focus() {
    if (Alive()) {
        SetFocus(edit_);
    }
}

bool Win32Edit::HasFocus() const {
    return Alive() && GetFocus() == edit_;
}

void Win32Edit::Enable(bool enabled) {
    if (Alive()) {
        EnableWindow(edit_, enabled);
    }
}

void Win32Edit::Show(bool shown) {
    if (Alive()) {
        // SW_SHOWNA shows the control without activating it.
        ShowWindow(edit_, shown ? SW_SHOWNA : SW_HIDE);
    }
}

void Win32Edit::SetRect(const Rect& rect) {
    if (Alive()) {
        MoveWindow(edit_, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    }
}

// Sets the text and background colours on the device context the parent got with WM_CTLCOLOREDIT;
// the returned brush is this edit's, so the parent must not delete it.
HBRUSH Win32Edit::ColoursFor(HDC dc) const {
    SetTextColor(dc, text_);
    SetBkColor(dc, background_);
    return brush_;
}
