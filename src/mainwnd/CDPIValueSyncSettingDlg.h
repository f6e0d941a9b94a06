#pragma once

#include "mainwnd/DpiValueAxis.h"
#include "mainwnd/DpiValueDialogLayout.h"
#include "ui/CDlgBase.h"
#include "ui/SkinFrame.h"

#include <cstdint>
#include <memory>
#include <span>

class CLevelBar;

// Sets the X and the Y resolution of one DPI level for a sensor that takes them separately:
// each axis has the slider, value text, edit and keys of the single-value dialog (Enter and the
// arrows act on the axis whose edit has the focus; a press on a slider gives its edit the
// focus). While the sync switch is checked every change of one axis is copied to the other,
// and checking it sets Y to X. OK snaps both typed values (without syncing them), writes both
// steps into the value box and ends with OK; cancel and close leave the box alone.
class CDPIValueSyncSettingDlg : public CDlgBase {
  public:
    static constexpr int kWidth = kDpiDialogWidth;
    static constexpr int kHeight = 217;
    static constexpr int kOkButton = kDpiDialogOkButton;
    static constexpr int kXValueText = 2013;
    static constexpr int kYValueText = 2014;
    static constexpr int kSyncSwitch = 2019;
    static constexpr int kXSlider = 2021;
    static constexpr int kYSlider = 2022;

    // `steps` is the sensor's step table (resolution / 50); it and the box outlive the dialog.
    CDPIValueSyncSettingDlg(UiContext& ui, WindowId owner, CLevelBar& box,
                            std::span<const uint32_t> steps);

    int WorkingX() const { return x_.Step(); }
    int WorkingY() const { return y_.Step(); }
    EditField* XEdit() const { return x_.Edit(); }
    EditField* YEdit() const { return y_.Edit(); }
    bool Synced() const;

  protected:
    bool OnInitDialog() override;
    void CreateControls(int left, int top, int right, int bottom) override;
    void Draw(Surface& surface, const Rect& client) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool OnKeyDown(int vk) override;
    void OnMouseMove(uint32_t flags, Point point) override;
    void OnDestroyed() override;

  private:
    DpiValueAxis* AxisOfSlider(uint32_t message);
    DpiValueAxis& Other(const DpiValueAxis& axis) { return &axis == &x_ ? y_ : x_; }
    // The slider's axis takes its position.
    void SliderNotified(DpiValueAxis& axis, intptr_t code);
    // While synced, the other axis takes this one's step.
    void Sync(const DpiValueAxis& from);
    void Confirm();

    CLevelBar& box_;
    DpiValueAxis x_;
    DpiValueAxis y_;
    SkinFrame frame_;
    std::unique_ptr<Font> editFont_;
};
