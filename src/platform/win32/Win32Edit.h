#pragma once

#include "platform/Platform.h"

#include <windows.h>

// A native single-line EDIT control, child of its window. Its keys pass through the window's
// pre-translation in the message loop; its colours come from the parent's WM_CTLCOLOREDIT, and
// text changes reach the parent as WM_COMMAND with EN_CHANGE, the value of kEditChanged.
class Win32Edit : public EditField {
  public:
    // Null when the control cannot be made.
    static std::unique_ptr<Win32Edit> Create(HWND parent, int id, const Rect& rect, HFONT font,
                                             const EditStyle& style);
    // The edit behind a child handle, or null.
    static Win32Edit* FromHwnd(HWND hwnd);
    ~Win32Edit() override;
    Win32Edit(const Win32Edit&) = delete;
    Win32Edit& operator=(const Win32Edit&) = delete;

    std::u16string Text() const override;
    void SetText(const std::u16string& text) override;
    void SelectAll() override;
    void CaretToEnd() override;
    void Focus() override;
    bool HasFocus() const override;
    void Enable(bool enabled) override;
    void Show(bool shown) override;
    void SetRect(const Rect& rect) override;

    // The colours of the parent's WM_CTLCOLOREDIT answer.
    HBRUSH ColoursFor(HDC dc) const;

  private:
    Win32Edit(HWND edit, HFONT font, const EditStyle& style);
    // False once the control has gone with its window.
    bool Alive() const;

    HWND edit_;
    // The edit keeps using the font it was given; its owner's font may go first.
    HFONT font_;
    Colour text_;
    Colour background_;
    HBRUSH brush_;
};
