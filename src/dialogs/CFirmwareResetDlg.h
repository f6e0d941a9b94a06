#pragma once

#include "ui/CDlgBase.h"
#include "ui/SkinFrame.h"

#include <memory>

// Asks whether the mouse and the first three profiles go back to their factory state. OK and
// Enter confirm (result OK); cancel and close end with Cancel; Escape does nothing.
class CFirmwareResetDlg : public CDlgBase {
  public:
    static constexpr int kWidth = 429;
    static constexpr int kHeight = 140;
    static constexpr int kOkButton = 2010;
    static constexpr int kQuestion = 3001;
    static constexpr int kQuestionText = 140;
    static constexpr int kOkText = 4;
    static constexpr int kCancelText = 5;

    CFirmwareResetDlg(UiContext& ui, WindowId owner);

  protected:
    bool OnInitDialog() override;
    void CreateControls(int left, int top, int right, int bottom) override;
    void Draw(Surface& surface, const Rect& client) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool OnKeyDown(int vk) override;

  private:
    SkinFrame frame_;
};
