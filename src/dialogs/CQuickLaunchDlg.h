#pragma once

#include "dialogs/FunctionResult.h"
#include "ui/CDlgBase.h"
#include "ui/SkinFrame.h"

#include <cstdint>
#include <memory>
#include <string>

// Binds a program to a button: browse picks the program with the platform's open dialog, OK
// ends the dialog and then hands the owner kResultMessage (wParam the full path, lParam the
// FunctionResult: the file's name and 60 05 00), chosen or not.
class CQuickLaunchDlg : public CDlgBase {
  public:
    static constexpr int kWidth = 429;
    static constexpr int kHeight = 140;
    static constexpr uint32_t kResultMessage = 0x40F;
    static constexpr int kOkButton = 2010;
    static constexpr int kBrowseButton = 2012;
    static constexpr int kPath = 2013;
    static constexpr int kPrompt = 2014;
    static constexpr int kTitle = 2016;
    static constexpr int kPromptText = 289;
    // The function menu's name for it: the frame's title tab would stand empty otherwise.
    static constexpr int kTitleText = 39;
    static constexpr int kOkText = 4;
    static constexpr int kCancelText = 5;
    static constexpr uint8_t kFunctionType = 0x60;
    static constexpr uint8_t kQuickLaunch = 0x05;

    CQuickLaunchDlg(UiContext& ui, WindowId owner);

    const std::u16string& Path() const { return path_; }
    const std::u16string& Name() const { return name_; }

  protected:
    bool OnInitDialog() override;
    void CreateControls(int left, int top, int right, int bottom) override;
    void Draw(Surface& surface, const Rect& client) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool OnKeyDown(int vk) override;
    void OnDestroyed() override;

  private:
    void Browse();
    void Confirm();

    SkinFrame frame_;

    std::u16string path_;
    std::u16string name_;
};
