#pragma once

#include "macro/MacroAction.h"
#include "macro/ui/CKeyNameList.h"
#include "macro/ui/CKeyboardHook.h"
#include "macro/ui/CMacroFieldDlg.h"
#include "macro/ui/ListScroller.h"

// Chooses the key of a key step: the key last pressed while the dialog is open, or one picked
// by name from the keys the mouse can play (so keys a keyboard lacks, Enter and Escape too).
// OK writes the key into byte 0 of the step. The Enter key ends the dialog with result 1 and
// the step as it was; Escape cancels.
class CActionKeyModifyDlg : public CMacroFieldDlg {
  public:
    static constexpr int kTitleId = 2013;
    static constexpr int kKeyText = 2012;
    static constexpr int kByNameButton = 2014;
    static constexpr int kKeyList = 2016;
    static constexpr int kKeyListBar = 2021;

    CActionKeyModifyDlg(UiContext& ui, WindowId owner, const MacroAction& action);

    // The edited step; the one given until OK.
    const MacroAction& Action() const { return action_; }
    uint8_t CurrentKey() const { return key_; }
    bool IsListShown() const { return list_ != nullptr && list_->IsDisplayed(); }

  protected:
    bool OnInitDialog() override;
    void CreateField() override;
    void OnOk() override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool OnKeyDown(int vk) override;
    void OnMouseMove(uint32_t flags, Point point) override;
    void OnMouseWheel(int delta, Point point) override;
    void OnDestroyed() override;

  private:
    void ShowKey(uint8_t key);
    void ShowList();

    MacroAction action_;
    uint8_t key_;
    CKeyboardHook hook_;
    CKeyNameList* list_ = nullptr;
    CVScrollBar* bar_ = nullptr;
    ListScroller<CKeyNameList> scroller_;
};
