#pragma once

#include "mainwnd/DpiValueAxis.h"
#include "mainwnd/DpiValueDialogLayout.h"
#include "ui/CDlgBase.h"
#include "ui/SkinFrame.h"

#include <cstdint>
#include <memory>
#include <span>

class CLevelBar;

// Sets the resolution of one DPI level for a sensor that takes one value for X and Y: a step
// of the sensor's table, chosen by the slider, the Left and Right keys or a typed resolution
// (Enter snaps it to a step and keeps the dialog open). OK snaps what is typed, writes the step
// as the value box's level (its X step) and ends with OK; cancel and close leave the box alone.
// Escape does nothing.
class CDPIValueSettingDlg : public CDlgBase {
  public:
    static constexpr int kWidth = kDpiDialogWidth;
    static constexpr int kHeight = 140;
    static constexpr int kOkButton = kDpiDialogOkButton;
    static constexpr int kValueText = 2013;
    static constexpr int kSlider = 2021;

    // `steps` is the sensor's step table (resolution / 50); it and the box outlive the dialog.
    CDPIValueSettingDlg(UiContext& ui, WindowId owner, CLevelBar& box,
                        std::span<const uint32_t> steps);

    int WorkingStep() const { return axis_.Step(); }
    EditField* Edit() const { return axis_.Edit(); }

  protected:
    bool OnInitDialog() override;
    void CreateControls(int left, int top, int right, int bottom) override;
    void Draw(Surface& surface, const Rect& client) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool OnKeyDown(int vk) override;
    void OnMouseMove(uint32_t flags, Point point) override;
    void OnDestroyed() override;

  private:
    void Confirm();

    CLevelBar& box_;
    DpiValueAxis axis_;
    SkinFrame frame_;
    std::unique_ptr<Font> editFont_;
};
