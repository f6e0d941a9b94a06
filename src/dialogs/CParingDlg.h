#pragma once

#include "ui/CDlgBase.h"
#include "ui/SkinFrame.h"

#include <functional>
#include <memory>

// Pairs the mouse with its receiver: the pair button (or Space) asks the parent window for the
// pairing request, then the dialog looks once a second, for up to 25 s, whether the mouse has
// come online, cycling the three "pairing" texts meanwhile. From "failed" the button waits again
// without a new request. Enter does nothing, Escape cancels.
class CParingDlg : public CDlgBase {
  public:
    enum class State { Idle, Pairing, Paired, Failed };

    static constexpr int kWidth = 429;
    static constexpr int kHeight = 200;
    static constexpr int kPairButton = 2010;
    static constexpr int kStatus = 3001;
    static constexpr int kTimer = 1;
    static constexpr int kTickMs = 1000;
    static constexpr int kLastTick = 25; // the tick after it fails
    // Sent to the parent (wParam as the dialog got it, lParam 0): the parent sends the request.
    static constexpr uint32_t kPairingRequest = 1174;
    static constexpr int kPairText = 277;
    static constexpr int kCancelText = 5;
    static constexpr int kFirstPairingText = 278; // three, cycled
    static constexpr int kFailedText = 281;
    static constexpr int kPairedText = 282;
    static constexpr int kStartText = 283;

    // `deviceOnline` tells whether the mouse can take commands now.
    CParingDlg(UiContext& ui, WindowId parent, std::function<bool()> deviceOnline);

    void OnTimer(int id) override;

  protected:
    bool OnInitDialog() override;
    void CreateControls(int left, int top, int right, int bottom) override;
    void Draw(Surface& surface, const Rect& client) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool OnKeyDown(int vk) override;

  private:
    void Pair(uintptr_t wParam);
    void ShowStatus(int textNumber);

    WindowId parent_;
    std::function<bool()> deviceOnline_;
    State state_ = State::Idle;
    int ticks_ = 0;
    SkinFrame frame_;
};
