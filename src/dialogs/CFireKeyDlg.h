#pragma once

#include "dialogs/FunctionResult.h"
#include "ui/CDlgBase.h"
#include "ui/SkinFrame.h"

#include <cstdint>
#include <memory>
#include <string>

// Sets up a fire key: two decimal values 0 to 255 in two edit fields, the first at least 5. A
// timer keeps both within range; OK hands the owner kResultMessage (wParam kOkButton, lParam the
// FunctionResult: language text 26 and 30, first, second), then ends with OK.
class CFireKeyDlg : public CDlgBase {
  public:
    static constexpr int kWidth = 429;
    static constexpr int kHeight = 140;
    static constexpr uint32_t kResultMessage = 0x427;
    static constexpr int kOkButton = 2010;
    static constexpr int kLabel = 2012;
    static constexpr int kCheckTimer = 1;
    static constexpr int kCheckMs = 100;
    static constexpr int kTitleText = 170;
    static constexpr int kFirstCaptionText = 171;
    static constexpr int kSecondCaptionText = 172;
    static constexpr int kExplanationText = 173;
    static constexpr int kFirstRangeText = 174;
    static constexpr int kDigitsOnlyText = 175;
    static constexpr int kSecondRangeText = 176;
    static constexpr int kNameText = 26;
    static constexpr int kOkText = 4;
    static constexpr int kCancelText = 5;
    static constexpr uint8_t kFunctionType = 0x30;
    static constexpr unsigned kMaxValue = 255;
    static constexpr unsigned kMinFirst = 5;

    CFireKeyDlg(UiContext& ui, WindowId owner);

    EditField* FirstEdit() const { return first_.get(); }
    EditField* SecondEdit() const { return second_.get(); }

    void OnTimer(int id) override;

  protected:
    bool OnInitDialog() override;
    void CreateControls(int left, int top, int right, int bottom) override;
    void Draw(Surface& surface, const Rect& client) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool OnKeyDown(int vk) override;
    bool OnChar(char16_t ch) override;
    void OnDestroyed() override;

  private:
    // Replaces values above 255 by "255" and tells the user; true when one was replaced.
    bool ClampValues();
    void Confirm();
    void ShowNotice(int textNumber);

    SkinFrame frame_;

    std::unique_ptr<Font> editFont_;
    std::unique_ptr<EditField> first_;
    std::unique_ptr<EditField> second_;
    bool noticeOpen_ = false;
};

// The decimal number an edit holds: its leading digits, 0 when there are none; a number too
// large for 32 bits reads as the largest value.
uint32_t ReadDecimal(const std::u16string& text);
