#pragma once

#include "ui/CDlgBase.h"
#include "ui/SkinFrame.h"

#include <memory>

class ProfileSettings;

// Asks for a new name of one profile. OK (its button or Enter anywhere) refuses an empty name
// with a warning and stays open; otherwise the name goes into the profile and the dialog ends
// with OK. Cancel and close change nothing; Escape does nothing.
class CEditProfileDlg : public CDlgBase {
  public:
    static constexpr int kWidth = 429;
    static constexpr int kHeight = 140;
    static constexpr int kOkButton = 2010;
    static constexpr int kPrompt = 3001;
    static constexpr int kPromptText = 144;
    static constexpr int kEmptyNameText = 147;
    static constexpr int kOkText = 4;
    static constexpr int kCancelText = 5;
    static constexpr const char16_t* kWarningTitle = u"\u8B66\u544A!";

    CEditProfileDlg(UiContext& ui, ProfileSettings& profile, WindowId owner);

  protected:
    bool OnInitDialog() override;
    void CreateControls(int left, int top, int right, int bottom) override;
    void Draw(Surface& surface, const Rect& client) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool OnKeyDown(int vk) override;

  private:
    void Confirm();

    ProfileSettings& profile_;
    SkinFrame frame_;

    std::unique_ptr<Font> editFont_;
    std::unique_ptr<EditField> edit_;
};
