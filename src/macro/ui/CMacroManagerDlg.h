#pragma once

#include "macro/MacroEditing.h"
#include "macro/MacroLibraryTree.h"
#include "macro/MacroRecorder.h"
#include "macro/ui/CImageShowList.h"
#include "macro/ui/CKeyboardHook.h"
#include "macro/ui/CMacroLibraryDlg.h"
#include "macro/ui/ListScroller.h"
#include "macro/ui/MacroLibraryCommands.h"
#include "macro/ui/MacroStepCommands.h"
#include "ui/CListPopup.h"

#include <filesystem>
#include <memory>
#include <optional>

class CCheckButton;
class CComboButton;

// The macro manager: the library tree on the left, the steps of the macro selected in it in
// the middle, recording and repeat settings on the right. It edits the process-wide library in
// place and writes it to its file when it closes and when a recording stops.
//
// Commands chosen in its popups (the tree's context menu, the insert list) wait for the next
// paint, when the popup has gone, and then run from a message the paint posts.
class CMacroManagerDlg : public CMacroLibraryDlg {
  public:
    static constexpr int kActionCaption = 2026; // also the insert list's caption
    static constexpr int kActionBar = 2022;
    static constexpr int kRecordButton = 2018;
    static constexpr int kRecordDelays = 2017;
    static constexpr int kRecordDelaysCaption = 2027;
    static constexpr int kLoopRepeatHeld = 2031; // loop type 1
    static constexpr int kLoopToggle = 2032;     // loop type 4
    static constexpr int kLoopCount = 2033;      // loop type 2, with the count
    static constexpr int kLoopCountEdit = 2034;
    static constexpr int kInsertCombo = 2035;
    static constexpr int kNewMacroButton = 2012;
    static constexpr int kDeleteItemButton = 2013;
    static constexpr int kEditActionButton = 2023;
    static constexpr int kDeleteActionButton = 2024;
    static constexpr int kMoveUpButton = 2010;
    static constexpr int kMoveDownButton = 2011;

    // Message numbers of its own: the insert combo's notifications, the popups' choices, and
    // the run of a command chosen in a popup.
    static constexpr uint32_t kMsgInsertCombo = 0x520;
    static constexpr uint32_t kMsgInsertChoice = 0x521;
    static constexpr uint32_t kMsgMenuChoice = 0x522;
    static constexpr uint32_t kMsgRunPending = 0x523;

    // The loop radios' bits in the process-wide radio word.
    static constexpr uint32_t kLoopGroup = 0x7000000;

    CMacroManagerDlg(UiContext& ui, WindowId owner, MacroLibraryTree& library,
                     SelectedLocation& selection, std::filesystem::path libraryFile,
                     MacroInUse inUse);
    ~CMacroManagerDlg() override;

    // Whether the last write of the library file succeeded (false before any).
    bool LibrarySaved() const { return saved_; }
    bool IsRecording() const { return recording_; }
    const MacroRecord* CurrentMacro() const { return current_; }

  protected:
    bool OnInitDialog() override;
    void CreateControls(int left, int top, int right, int bottom) override;
    void Draw(Surface& surface, const Rect& client) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool OnChar(char16_t ch) override;
    void OnMouseWheel(int delta, Point point) override;
    void OnDestroyed() override;

  private:
    void CreateTexts();
    void CreateStepList();
    void CreateSettings();
    void CreateButtons();
    bool ControlNotified(uint32_t id, uintptr_t wParam, intptr_t code);
    bool ButtonReleased(uint32_t id);

    // The current macro follows the selection; the scroll bars, the loop settings and the
    // radios follow the current macro.
    void RefreshPanes();
    void ShowLoopSettings();
    // Selects the tree's row of the selection and scrolls it into view.
    void ShowSelection();
    void TreeNotified(intptr_t code);
    void OpenContextMenu(Point client);
    void OpenInsertList();
    void InsertChosen(const PopupResult& chosen);
    void CommandChosen(const PopupResult& chosen);
    void RunPending();
    void RunMenuCommand(int command);
    void RunInsert(MacroEditing::InsertItem item);
    void SelectAction(int row);
    void EditAction();
    void DeleteAction();
    void MoveAction(int direction);
    void LoopChosen(uint32_t radio);
    void LoopCountEdited();

    void RecordToggled();
    void StartRecording();
    void StopRecording();
    void RecordLimitReached();
    void KeyReported(uintptr_t wParam, intptr_t lParam);
    // Every control but the record button and the insert combo takes input only without a
    // recording.
    void EnableForRecording(bool recording);
    void SaveLibrary();
    void Close();

    std::filesystem::path libraryFile_;
    MacroInUse inUse_;
    MacroLibraryCommands libraryCommands_;
    MacroStepCommands stepCommands_;

    CImageShowList* actions_ = nullptr;
    CCheckButton* record_ = nullptr;
    CCheckButton* recordDelays_ = nullptr;
    CComboButton* insert_ = nullptr;
    ListScroller<CImageShowList> actionScroll_;
    std::unique_ptr<Font> editFont_;
    std::unique_ptr<EditField> loopEdit_;

    MacroRecord* current_ = nullptr;
    CKeyboardHook hook_;
    MacroRecorder recorder_;
    bool recording_ = false;
    bool saved_ = false;

    std::optional<MacroEditing::InsertItem> pendingInsert_;
    std::optional<int> pendingCommand_;
    bool pendingPosted_ = false;
};
