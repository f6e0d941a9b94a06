#pragma once

#include "dialogs/FunctionResult.h"
#include "ui/CDlgBase.h"
#include "ui/SkinFrame.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CCheckButton;
class CStaticText;

// Gives a button a keyboard key with modifiers: the key comes from the platform's key capture,
// the modifiers only from the four check boxes. OK hands the combination to the owner with
// kResultMessage (wParam kOkButton, lParam the FunctionResult) while the dialog is still open;
// the dialog itself always ends as cancelled.
class CShortcutDlg : public CDlgBase {
  public:
    static constexpr int kWidth = 429;
    static constexpr int kHeight = 140;
    static constexpr uint32_t kResultMessage = 0x40C;
    static constexpr int kDisableBox = 2005; // ignores the modifier boxes
    static constexpr int kCtrlBox = 2006;
    static constexpr int kAltBox = 2007;
    static constexpr int kShiftBox = 2008;
    static constexpr int kWinBox = 2009;
    static constexpr int kOkButton = 2010;
    static constexpr int kKeyName = 2012;
    static constexpr int kLabel = 2013;
    static constexpr int kTitleText = 180;
    static constexpr int kDisableText = 181;
    static constexpr int kOkText = 4;
    static constexpr int kCancelText = 5;
    static constexpr uint8_t kFunctionType = 0x70;
    static constexpr Colour kLabelColour = 0xB4B4B4;
    // The skin's dim grey: the names of locked modifier boxes.
    static constexpr Colour kLockedLabelColour = 0x766E68;

    CShortcutDlg(UiContext& ui, WindowId owner);

    // The key captured last: its name ("" before any) and its HID usage (0 before any).
    const std::u16string& KeyName() const { return keyName_; }
    uint8_t KeyUsage() const { return usage_; }
    // The result as OK builds it from the boxes and the captured key.
    FunctionResult Combination() const;

  protected:
    bool OnInitDialog() override;
    void CreateControls(int left, int top, int right, int bottom) override;
    void Draw(Surface& surface, const Rect& client) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // Every key is only captured: Enter and Esc are keys a button may send too.
    bool OnKeyDown(int) override { return true; }
    void OnDestroyed() override;

  private:
    void KeyCaptured(uint8_t vk);
    void DisableBoxChanged();
    bool IsChecked(int box) const;
    void Confirm();

    SkinFrame frame_;
    std::array<CStaticText*, 4> modifierLabels_{};

    std::u16string keyName_;
    uint8_t usage_ = 0;
};
