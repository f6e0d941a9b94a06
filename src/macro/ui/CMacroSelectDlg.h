#pragma once

#include "macro/ui/CMacroLibraryDlg.h"

// Picks a macro of the library for a mouse button: the library tree, full width, and OK. OK
// with a macro selected sends kMsgMacroChosen to the owner while the selection names the macro,
// then closes; with a folder or nothing selected it asks for a macro and stays. Every way of
// closing ends the dialog as cancelled: the message is the only sign of a choice.
class CMacroSelectDlg : public CMacroLibraryDlg {
  public:
    static constexpr int kOkButton = 2010;
    // Sent to the owner on OK: wParam kOkButton, lParam 0.
    static constexpr uint32_t kMsgMacroChosen = 0x42A;

    CMacroSelectDlg(UiContext& ui, WindowId owner, MacroLibraryTree& library,
                    SelectedLocation& selection);

  protected:
    void CreateControls(int left, int top, int right, int bottom) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  private:
    void Choose();

    WindowId owner_;
};
