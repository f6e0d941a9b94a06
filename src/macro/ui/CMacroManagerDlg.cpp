/*
 * Runs the macro manager: the library tree inherited from CMacroLibraryDlg, the selected macro's
 * step list, its loop settings, step recording and the library commands. RefreshPanes ties the
 * panes to the tree selection, taking current_ from the selected item and resetting the step list
 * when that changes. Popup choices are only stored as pending; the next Draw posts kMsgRunPending,
 * and RunPending then runs them. While recording, a keyboard hook reports keys that the recorder
 * turns into steps of current_. Meanwhile every control except the record button, the insert combo
 * and the texts is disabled.
 */
#include "macro/ui/CMacroManagerDlg.h"

#include "macro/MacroLibraryFile.h"
#include "macro/ui/CMacroListPopup.h"
#include "macro/ui/EditFont.h"
#include "macro/ui/MacroNotice.h"
#include "macro/ui/MacroTexts.h"
#include "text/TextFormat.h"
#include "ui/CCheckButton.h"
#include "ui/CComboActionInsertPopup.h"
#include "ui/CComboButton.h"
#include "ui/CImageButton.h"
#include "ui/CRadioButton.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

#include <algorithm>
#include <utility>

using MacroEditing::InsertItem;

namespace {

// The tree spans 25 to 168 with its bar just to the right. The two edges lie behind the tree and
// behind the step list at 190 to 333. There are no covers.
const CMacroLibraryDlg::Layout kLayout{{25, 54, 168, 323},
                                       {169, 53, 187, 324},
                                       {{24, 53, 169, 324}, {189, 53, 334, 324}},
                                       MacroText::ManagerTitle,
                                       {}};
constexpr Rect kStepListRect{190, 54, 333, 323};
constexpr Rect kStepBarRect{334, 53, 352, 324};
constexpr Colour kCaptionColour = 0xB4B4B4;
constexpr uint32_t kCaptionFlags = TextFlag::Left | TextFlag::VCenter | TextFlag::SingleLine;
constexpr Colour kLoopEditText = 0xB4B4B4;
constexpr Colour kLoopEditBackground = 0x141414;
constexpr Rect kLoopEditRect{392, 190, 470, 210};
constexpr Rect kRecordRect{370, 53, 460, 71};
constexpr Rect kRecordDelaysRect{370, 86, 381, 97};
constexpr Rect kInsertRect{370, 250, 487, 264};

// The popups' slots.
constexpr int kInsertSlot = 0;
constexpr int kMenuSlot = 1;

// The context menu's commands, in the order of its items.
enum class MenuCommand {
    NewMacro,
    NewFolder,
    ExportMacro,
    ImportMacro,
    Rename,
    Delete,
    ImportGroup,
    ExportGroup,
};
// CommandChosen ignores menu bytes at or above this count.
constexpr int kMenuCommands = 8;

struct Caption {
    int id;
    Rect rect;
    int text;
};
constexpr Caption kCaptions[] = {
    {CMacroManagerDlg::kActionCaption, {189, 35, 289, 52}, MacroText::StepCaption},
    {CMacroManagerDlg::kRecordDelaysCaption, {390, 84, 590, 102}, MacroText::RecordDelays},
    {2028, {390, 113, 590, 130}, MacroText::RepeatWhileHeld},
    {2029, {390, 141, 590, 158}, MacroText::RepeatToggle},
    {2030, {390, 169, 590, 186}, MacroText::RepeatCount},
    {CMacroManagerDlg::kActionCaption, {370, 230, 470, 247}, MacroText::Insert},
};

// Each loop radio and the loop type it stands for.
struct LoopRadio {
    int id;
    Rect rect;
    uint8_t loopType;
    uint32_t bit;
};
// loopType is the value stored in MacroKeyLoopType, and bit is the radio's bit in the shared
// kLoopGroup word. Type 2 is the counted loop, the only one that shows the count edit.
constexpr LoopRadio kLoopRadios[] = {
    {CMacroManagerDlg::kLoopRepeatHeld, {368, 113, 383, 128}, 1, 0x1000000},
    {CMacroManagerDlg::kLoopToggle, {368, 141, 383, 156}, 4, 0x2000000},
    {CMacroManagerDlg::kLoopCount, {368, 169, 383, 184}, 2, 0x4000000},
};
constexpr uint8_t kCountedLoop = 2;
// The count is stored in a uint8_t, so LoopCountEdited holds it to 1 to 255.
constexpr int64_t kMaxLoops = 255;

struct TextButton {
    int id;
    Rect rect;
    int text;
};
constexpr TextButton kButtons[] = {
    {CMacroManagerDlg::kNewMacroButton, {24, 333, 89, 356}, MacroText::NewMacro},
    {CMacroManagerDlg::kDeleteItemButton, {104, 333, 169, 356}, MacroText::Delete},
    {CMacroManagerDlg::kEditActionButton, {189, 333, 254, 356}, MacroText::EditStep},
    {CMacroManagerDlg::kDeleteActionButton, {269, 333, 334, 356}, MacroText::DeleteStep},
    {CMacroManagerDlg::kMoveUpButton, {367, 333, 432, 356}, MacroText::StepUp},
    {CMacroManagerDlg::kMoveDownButton, {444, 333, 509, 356}, MacroText::StepDown},
};

} // namespace

CMacroManagerDlg::CMacroManagerDlg(UiContext& ui, WindowId owner, MacroLibraryTree& library,
                                   SelectedLocation& selection, std::filesystem::path libraryFile,
                                   MacroInUse inUse)
    : CMacroLibraryDlg(ui, owner, library, selection, kLayout),
      libraryFile_(std::move(libraryFile)), inUse_(std::move(inUse)),
      libraryCommands_(ui, library, selection), stepCommands_(ui), hook_(ui.GetPlatform()) {}

CMacroManagerDlg::~CMacroManagerDlg() = default;

bool CMacroManagerDlg::OnInitDialog() {
    // The base init has just cleared the selection, so RefreshPanes starts with no macro and an
    // empty step list.
    CMacroLibraryDlg::OnInitDialog();
    RefreshPanes();
    return true;
}

void CMacroManagerDlg::CreateControls(int, int, int, int) {
    if (ControlsCreated())
        return;
    SetControlsCreated();
    CreateTree();
    CreateTexts();
    CreateStepList();
    CreateSettings();
    CreateButtons();
}

void CMacroManagerDlg::CreateTexts() {
    UiContext& ui = Ui();
    for (const Caption& c : kCaptions)
        Add<CStaticText>(0, unsigned(c.id), ui.Scale(c.rect), ui.Text(size_t(c.text)),
                         kCaptionColour, kCaptionFlags);
}

void CMacroManagerDlg::CreateStepList() {
    UiContext& ui = Ui();
    actions_ = Add<CImageShowList>(0, CImageShowList::kIdentifier, ui.Scale(kStepListRect), u"");
    actions_->LoadIcons(u"skins\\macro_time.png", u"skins\\macro_down.png", u"skins\\macro_up.png");
    auto* bar = Add<CVScrollBar>(0, unsigned(kActionBar), ui.Scale(kStepBarRect), u"");
    bar->LoadArrows();
    actionScroll_ = ListScroller<CImageShowList>(actions_, bar);
    AddDraggedBar(bar);
}

void CMacroManagerDlg::CreateSettings() {
    UiContext& ui = Ui();
    record_ = Add<CCheckButton>(0, unsigned(kRecordButton), ui.Scale(kRecordRect), u"",
                                TextFlag::Center | kCaptionFormat);
    record_->LoadImages(u"skins\\macro_record_nr.png", u"skins\\macro_record_nr.png",
                        u"skins\\macro_record_dn.png");
    record_->SetCaptions(ui.Text(MacroText::Record), ui.Text(MacroText::StopRecording));
    recordDelays_ = Add<CCheckButton>(0, unsigned(kRecordDelays), ui.Scale(kRecordDelaysRect), u"",
                                      kCaptionFormat);
    recordDelays_->LoadImages(u"skins\\check_nr.png", u"skins\\check_ov.png",
                              u"skins\\check_dn.png");
    for (const LoopRadio& r : kLoopRadios) {
        auto* radio = Add<CRadioButton>(0, unsigned(r.id), ui.Scale(r.rect), u"", ControlFlags{},
                                        RadioBits{kLoopGroup, r.bit});
        radio->LoadImages(u"skins\\radio_nr.png", u"skins\\radio_ov.png", u"skins\\radio_dn.png");
    }
    editFont_ = MakeEditFont(ui);
    loopEdit_ =
        ui.GetPlatform().CreateEdit(Window(), kLoopCountEdit, ui.Scale(kLoopEditRect), *editFont_,
                                    {true, kLoopEditText, kLoopEditBackground, 0});
    insert_ = Add<CComboButton>(0, kMsgInsertCombo, unsigned(kInsertCombo), ui.Scale(kInsertRect),
                                u"", kCaptionFormat, ControlFlags{}, u"");
    insert_->LoadImages(u"skins\\combo3_nr.png", u"skins\\combo3_ov.png");
}

void CMacroManagerDlg::CreateButtons() {
    UiContext& ui = Ui();
    for (const TextButton& b : kButtons) {
        auto* button =
            Add<CImageButton>(0, unsigned(b.id), ui.Scale(b.rect), ui.Text(size_t(b.text)),
                              TextFlag::Center | kCaptionFormat);
        button->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    }
}

void CMacroManagerDlg::Draw(Surface& surface, const Rect& client) {
    CMacroLibraryDlg::Draw(surface, client);
    // pendingPosted_ stays set until RunPending clears it, so repeated paints queue the message
    // only once per batch. The choice handlers store a command and invalidate, and the command
    // then runs from the posted message rather than inside the popup's handler.
    if ((pendingInsert_ || pendingCommand_) && !pendingPosted_) {
        pendingPosted_ = true;
        Ui().GetPlatform().Post(Window(), kMsgRunPending, 0, 0);
    }
}

// ---- Panes ----

void CMacroManagerDlg::RefreshPanes() {
    LibraryItem* item = Library().ItemAt(Selection());
    // A free item has no macro, so it shows the same empty step list as having nothing selected.
    MacroRecord* macro = item && !item->IsFree() ? item->macro.get() : nullptr;
    // The step list resets only when the macro changes, so a refresh with the same macro keeps its
    // selected row and scroll position.
    if (macro != current_) {
        current_ = macro;
        actions_->SetMacro(macro);
        actions_->SetSelectedRow(-1);
        actions_->SetFirstVisibleRow(0);
    }
    actionScroll_.ScrollBy(0);
    TreeScroll().ScrollBy(0);
    ShowLoopSettings();
    Invalidate();
}

void CMacroManagerDlg::ShowLoopSettings() {
    RadioGroupState& radios = Ui().RadioGroups();
    // Every bit of the loop group is cleared first, so with no macro, or a loop type no radio
    // stands for, no loop radio stays selected.
    radios.SetWord(radios.Word() & ~kLoopGroup);
    for (const LoopRadio& r : kLoopRadios)
        if (current_ && current_->MacroKeyLoopType == r.loopType)
            radios.Select({kLoopGroup, r.bit});
    const bool counted = current_ && current_->MacroKeyLoopType == kCountedLoop;
    loopEdit_->Show(counted);
    // The count edit is visible only for the counted loop, and its text is selected so that typing
    // replaces it.
    if (counted) {
        loopEdit_->SetText(TextFormat::Dec(current_->MacroKeyLoopNum));
        loopEdit_->SelectAll();
    }
}

void CMacroManagerDlg::ShowSelection() {
    // Runs after a library command has changed the tree. It moves the tree highlight to the new
    // selection, refreshes the panes and scrolls the row into view.
    const int row = Library().LocationToRow(Selection());
    Tree()->SetSelectedRow(row);
    RefreshPanes();
    TreeScroll().Show(row);
}

void CMacroManagerDlg::TreeNotified(intptr_t code) {
    // Only releases, double clicks and right releases refresh the panes; other tree notices are
    // ignored.
    if (code != NotifyCode::Released && code != NotifyCode::DoubleClick &&
        code != NotifyCode::RightReleased)
        return;
    RefreshPanes();
    TreeScroll().Show(Tree()->SelectedRow());
    if (code == NotifyCode::RightReleased)
        OpenContextMenu(Tree()->RightReleasePoint());
}

// ---- Popups and their commands ----

void CMacroManagerDlg::OpenContextMenu(Point client) {
    const LibraryItem* item = Library().ItemAt(Selection());
    // Free items count as nothing selected, the same rule RefreshPanes uses.
    const int mode = !item || item->IsFree() ? CMacroListPopup::kNothingSelected
                     : item->IsFolderItem()  ? CMacroListPopup::kFolderSelected
                                             : CMacroListPopup::kMacroSelected;
    // Any open menu closes first, so the slot never holds two popups.
    ClosePopup(kMenuSlot);
    const Point at = Ui().GetPlatform().ClientToScreen(Window(), client);
    auto menu = std::make_unique<CMacroListPopup>(Ui(), mode);
    menu->SetChoiceHandler([this](const PopupResult& chosen) {
        CommandChosen(chosen);
    });
    // The menu opens at a zero-size rectangle at the right-click point, converted to screen
    // coordinates.
    SetPopup(kMenuSlot, CWndPopup::Open(std::move(menu), Window(), {at.x, at.y, at.x, at.y},
                                        kMsgMenuChoice, 0));
}

void CMacroManagerDlg::OpenInsertList() {
    ClosePopup(kInsertSlot);
    const Rect combo = insert_->GetRect();
    const Point at = Ui().GetPlatform().ClientToScreen(Window(), {combo.left, combo.bottom});
    // The combo looks open until InsertChosen or the insert list's dismissal message clears it.
    insert_->SetPopupOpen(true);
    auto list = std::make_unique<CComboActionInsertPopup>(Ui());
    list->SetChoiceHandler([this](const PopupResult& chosen) {
        InsertChosen(chosen);
    });
    SetPopup(kInsertSlot, CWndPopup::Open(std::move(list), Window(), {at.x, at.y, at.x, at.y},
                                          kMsgInsertChoice, kInsertCombo));
}

void CMacroManagerDlg::InsertChosen(const PopupResult& chosen) {
    // A code outside the insert items is dropped, but the list still closes and the combo still
    // shows closed.
    if (chosen.code.bytes[0] < MacroEditing::kInsertItems)
        pendingInsert_ = InsertItem(chosen.code.bytes[0]);
    insert_->SetPopupOpen(false);
    ClosePopup(kInsertSlot);
    Invalidate();
}

void CMacroManagerDlg::CommandChosen(const PopupResult& chosen) {
    if (chosen.code.bytes[0] < kMenuCommands)
        pendingCommand_ = chosen.code.bytes[0];
    ClosePopup(kMenuSlot);
    Invalidate();
}

void CMacroManagerDlg::RunPending() {
    pendingPosted_ = false;
    // std::exchange empties each pending slot before its command runs, so a command that opens
    // dialogs and repaints does not post itself again. When both are pending, the insert runs
    // before the menu command.
    if (const auto item = std::exchange(pendingInsert_, std::nullopt))
        RunInsert(*item);
    if (const auto command = std::exchange(pendingCommand_, std::nullopt))
        RunMenuCommand(*command);
}

void CMacroManagerDlg::RunMenuCommand(int command) {
    const WindowId owner = Window();
    // The export commands do not change the tree, so changed stays false and ShowSelection is
    // skipped for them.
    bool changed = false;
    switch (MenuCommand(command)) {
    case MenuCommand::NewMacro:
        changed = libraryCommands_.NewMacro(owner);
        break;
    case MenuCommand::NewFolder:
        changed = libraryCommands_.NewFolder(owner);
        break;
    case MenuCommand::ExportMacro:
        libraryCommands_.ExportMacro(owner);
        break;
    case MenuCommand::ImportMacro:
        changed = libraryCommands_.ImportMacro(owner);
        break;
    case MenuCommand::Rename:
        changed = libraryCommands_.Rename(owner);
        break;
    case MenuCommand::Delete:
        changed = libraryCommands_.Delete(owner, inUse_);
        break;
    case MenuCommand::ImportGroup:
        changed = libraryCommands_.ImportGroup(owner);
        break;
    case MenuCommand::ExportGroup:
        libraryCommands_.ExportGroup(owner);
        break;
    }
    if (changed)
        ShowSelection();
    // The dialog repaints after every command, even one that changed nothing.
    Invalidate();
}

// ---- Steps ----

void CMacroManagerDlg::SelectAction(int row) {
    // Selects a step row and scrolls it into view after each edit of the step list.
    actions_->SetSelectedRow(row);
    actionScroll_.ScrollBy(0);
    actionScroll_.Show(row);
    Invalidate();
}

void CMacroManagerDlg::RunInsert(InsertItem item) {
    if (!current_) {
        ShowMacroNotice(Ui(), Window(), MacroText::NoMacroToInsert);
        return;
    }
    // The dialogs of an insertion take the keys themselves; the recording goes on afterwards.
    if (recording_)
        hook_.StopHook();
    // Insert works on the selected row, which is -1 when no step is selected.
    const auto selected = stepCommands_.Insert(Window(), *current_, actions_->SelectedRow(), item);
    if (recording_)
        hook_.StartHook(Window());
    // A row is selected only when Insert gives one back.
    if (selected)
        SelectAction(*selected);
}

void CMacroManagerDlg::EditAction() {
    if (current_ && stepCommands_.Edit(Window(), *current_, actions_->SelectedRow()))
        Invalidate();
}

void CMacroManagerDlg::DeleteAction() {
    if (!current_ || actions_->SelectedRow() < 0)
        return;
    // The row that DeleteStep returns becomes the selection and is scrolled into view.
    SelectAction(MacroEditing::DeleteStep(*current_, actions_->SelectedRow()));
}

void CMacroManagerDlg::MoveAction(int direction) {
    if (!current_)
        return;
    // A negative result means no step moved, and the selection then stays where it was.
    if (const int moved = MacroEditing::MoveStep(*current_, actions_->SelectedRow(), direction);
        moved >= 0)
        SelectAction(moved);
}

// ---- Loop settings ----

void CMacroManagerDlg::LoopChosen(uint32_t radio) {
    for (const LoopRadio& r : kLoopRadios)
        if (current_ && unsigned(r.id) == radio)
            current_->MacroKeyLoopType = r.loopType;
    ShowLoopSettings();
    if (current_ && current_->MacroKeyLoopType == kCountedLoop)
        loopEdit_->Focus();
    Invalidate();
}

void CMacroManagerDlg::LoopCountEdited() {
    if (!current_ || current_->MacroKeyLoopType != kCountedLoop)
        return;
    const int64_t typed = TextFormat::ParseDec(loopEdit_->Text());
    // For example, typing 300 stores 255 and rewrites the edit to 255. Typing 42 stores 42 and
    // leaves the edit alone, so the caret is not disturbed while the user types.
    const int64_t count = std::clamp<int64_t>(typed, 1, kMaxLoops);
    current_->MacroKeyLoopNum = uint8_t(count);
    if (count != typed) {
        loopEdit_->SetText(TextFormat::Dec(count));
        loopEdit_->CaretToEnd();
    }
}

// ---- Recording ----

void CMacroManagerDlg::RecordToggled() {
    // GetCheck gives the button's new state. Unchecked stops recording and saves; checked with no
    // macro is undone and shows a notice.
    if (!record_->GetCheck()) {
        StopRecording();
        SaveLibrary();
    } else if (!current_) {
        record_->SetCheck(false);
        ShowMacroNotice(Ui(), Window(), MacroText::NoMacro);
    } else {
        StartRecording();
    }
    Invalidate();
}

void CMacroManagerDlg::StartRecording() {
    hook_.StartHook(Window());
    recording_ = true;
    recorder_.Start(*current_);
    // Recording starts with no step selected and the list scrolled to the top.
    actions_->SetSelectedRow(-1);
    actionScroll_.ScrollTo(0);
    EnableForRecording(true);
}

void CMacroManagerDlg::StopRecording() {
    hook_.StopHook();
    recording_ = false;
    // The button is unchecked here too, so a stop from the step limit or from Close leaves it
    // matching.
    record_->SetCheck(false);
    EnableForRecording(false);
}

// The hook stops before the notice, so no key typed meanwhile reaches the full macro.
void CMacroManagerDlg::RecordLimitReached() {
    StopRecording();
    Invalidate();
    SaveLibrary();
    ShowMacroNotice(Ui(), Window(), MacroText::StepLimit);
}

void CMacroManagerDlg::KeyReported(uintptr_t wParam, intptr_t lParam) {
    if (!recording_ || !current_)
        return;
    const auto param = uint32_t(lParam);
    const auto outcome = recorder_.Take(*current_, uint8_t(wParam), (param & kKeyReleaseBit) != 0,
                                        param & ~kKeyReleaseBit, recordDelays_->GetCheck());
    if (outcome == MacroRecorder::Outcome::LimitReached) {
        RecordLimitReached();
        return;
    }
    if (outcome == MacroRecorder::Outcome::Recorded) {
        // After each recorded step the list scrolls to its end, and only the list's area repaints.
        actionScroll_.ScrollTo(actions_->RowCount());
        Invalidate(actions_->GetRect());
    }
}

void CMacroManagerDlg::EnableForRecording(bool recording) {
    for (int list = 0; list < kListCount; ++list)
        for (const auto& control : List(list)) {
            // The record button has to stay enabled so that recording can be stopped, and the
            // insert combo stays usable during recording too.
            const bool keeps = control.get() == record_ || control.get() == insert_ ||
                               dynamic_cast<CStaticText*>(control.get());
            if (!keeps)
                control->SetDisabled(recording);
        }
    loopEdit_->Enable(!recording);
    // After recording ends, focus goes back to the count edit when the loop is counted.
    if (!recording && current_ && current_->MacroKeyLoopType == kCountedLoop)
        loopEdit_->Focus();
    Invalidate();
}

void CMacroManagerDlg::SaveLibrary() {
    // The result is kept in saved_. A failure only shows a notice, and a close that called this
    // goes on anyway.
    saved_ = SaveLibraryFile(Library(), libraryFile_, MacroLocation::None());
    if (!saved_)
        ShowMacroNotice(Ui(), Window(), MacroText::LibraryNotSaved);
}

// Every way of closing writes the library, the window system's close (the mouse went away)
// included, so no edit is lost.
void CMacroManagerDlg::Close() {
    if (recording_)
        StopRecording();
    // The selection is cleared before the save, and the file is written with no location either.
    Selection() = MacroLocation::None();
    SaveLibrary();
    ReleaseAllImages();
    EndDialog(DialogResult::Cancel);
}

// ---- Messages and input ----

intptr_t CMacroManagerDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == Msg::CapturedKey) {
        KeyReported(wParam, lParam);
    } else if (message == Msg::Command) {
        // The low word of wParam is the control id and the high word the notification code, so
        // only a change in the count edit is handled.
        if ((wParam & 0xFFFF) == unsigned(kLoopCountEdit) && (wParam >> 16) == kEditChanged)
            LoopCountEdited();
    } else if (message == kMsgInsertCombo) {
        if (wParam == unsigned(kInsertCombo) && lParam == NotifyCode::Released)
            OpenInsertList();
    } else if (message == CWndPopup::DismissalMessage(CComboActionInsertPopup::kKind)) {
        insert_->SetPopupOpen(false);
        ClosePopup(kInsertSlot);
        Invalidate();
    } else if (message == CWndPopup::DismissalMessage(CMacroListPopup::kKind)) {
        ClosePopup(kMenuSlot);
    } else if (message == kMsgRunPending) {
        RunPending();
    } else if (message == Msg::Close) {
        Close();
    } else if (!ControlNotified(message, wParam, lParam)) {
        return CDlgBase::OnMessage(message, wParam, lParam);
    }
    return 0;
}

bool CMacroManagerDlg::ControlNotified(uint32_t id, uintptr_t wParam, intptr_t code) {
    if (TreeBarNotified(id, wParam, code))
        return true;
    if (id == CEditShowList::kIdentifier) {
        TreeNotified(code);
    } else if (id == unsigned(kActionBar)) {
        actionScroll_.OnBar(wParam, code);
        Invalidate();
    } else if (id == CImageShowList::kIdentifier) {
        if (code == NotifyCode::DoubleClick)
            EditAction();
        Invalidate();
    } else {
        // Any other id is treated as a button, and it counts as handled only when a known button
        // id is released.
        return code == NotifyCode::Released && ButtonReleased(id);
    }
    return true;
}

bool CMacroManagerDlg::ButtonReleased(uint32_t id) {
    switch (int(id)) {
    case kCloseButton:
        Close();
        break;
    case kRecordButton:
        RecordToggled();
        break;
    case kNewMacroButton:
        RunMenuCommand(int(MenuCommand::NewMacro));
        break;
    case kDeleteItemButton:
        RunMenuCommand(int(MenuCommand::Delete));
        break;
    case kEditActionButton:
        EditAction();
        break;
    case kDeleteActionButton:
        DeleteAction();
        break;
    case kMoveUpButton:
    case kMoveDownButton:
        MoveAction(int(id) == kMoveUpButton ? -1 : 1);
        break;
    case kLoopRepeatHeld:
    case kLoopToggle:
    case kLoopCount:
        LoopChosen(id);
        break;
    default:
        return false;
    }
    return true;
}

bool CMacroManagerDlg::OnChar(char16_t ch) {
    const bool counted = current_ && current_->MacroKeyLoopType == kCountedLoop;
    // Only printable characters that are not digits raise the notice; backspace and the other
    // control characters pass without one.
    const bool typed = ch >= u' ' && (ch < u'0' || ch > u'9');
    // Counted implies the edit is visible, so the notice shows only while the count edit is shown,
    // focused and not disabled by recording.
    if (counted && typed && !recording_ && loopEdit_->HasFocus())
        ShowMacroNotice(Ui(), Window(), MacroText::DigitsOnly);
    return false;
}

void CMacroManagerDlg::OnMouseWheel(int delta, Point point) {
    // The base scrolls the tree when the pointer is over it, and the step list is tested here on
    // its own, so only the pane under the pointer moves.
    CMacroLibraryDlg::OnMouseWheel(delta, point);
    if (actions_->HitTest(point) || Ui().Scale(kStepBarRect).Contains(point)) {
        actionScroll_.OnWheel(delta);
        Invalidate();
    }
}

void CMacroManagerDlg::OnDestroyed() {
    // Stopping the hook here also covers a window destroyed while it was recording without going
    // through Close.
    hook_.StopHook();
    loopEdit_.reset();
    CMacroLibraryDlg::OnDestroyed();
}
