#pragma once

#include "macro/MacroLibraryTree.h"
#include "macro/ui/ListScroller.h"
#include "ui/CDlgBase.h"
#include "ui/CEditShowList.h"

#include <memory>

// Picks a macro of the library for a mouse button: the library tree, full width, and OK. OK
// with a macro selected sends kMsgMacroChosen to the owner while the selection names the macro,
// then closes; with a folder or nothing selected it asks for a macro and stays. Every way of
// closing ends the dialog as cancelled: the message is the only sign of a choice.
class CMacroSelectDlg : public CDlgBase {
  public:
    static constexpr int kWidth = 528;
    static constexpr int kHeight = 365;
    static constexpr int kCaption = 2025;
    static constexpr int kTreeBar = 2021;
    static constexpr int kOkButton = 2010;
    static constexpr int kNoMacroText = 234;
    // Sent to the owner on OK: wParam kOkButton, lParam 0.
    static constexpr uint32_t kMsgMacroChosen = 0x42A;

    CMacroSelectDlg(UiContext& ui, WindowId owner, MacroLibraryTree& library,
                    SelectedLocation& selection);

  protected:
    bool OnInitDialog() override;
    void CreateControls(int left, int top, int right, int bottom) override;
    void Draw(Surface& surface, const Rect& client) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool OnKeyDown(int vk) override;
    void OnMouseMove(uint32_t flags, Point point) override;
    void OnMouseWheel(int delta, Point point) override;
    void OnDestroyed() override;

  private:
    void Choose();

    WindowId owner_;
    MacroLibraryTree& library_;
    SelectedLocation& selection_;
    CEditShowList* tree_ = nullptr;
    CVScrollBar* bar_ = nullptr;
    ListScroller<CEditShowList> scroller_;
    std::unique_ptr<Image> frame_;
    Size frameSize_;
};
