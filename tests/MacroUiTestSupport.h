#pragma once

#include "AppTestSupport.h"
#include "macro/MacroLibraryFile.h"
#include "macro/MacroLibraryTree.h"
#include "macro/ui/CMacroManagerDlg.h"
#include "platform/headless/HeadlessPlatform.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileSettings.h"
#include "ui/CListPopup.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace macro_test {

namespace fs = std::filesystem;

inline LanguageTexts EnglishTexts() {
    LanguageTexts texts;
    texts.LoadTextFile(fs::path(CORVEX_ASSETS_DIR) / "lang" / "Lan_EN.txt");
    return texts;
}

// The steps of a macro as "41 00 00 00" lines.
inline std::vector<std::string> Steps(const MacroRecord& macro) {
    std::vector<std::string> lines;
    for (uint32_t i = 0; i < macro.ValidActionCount(); ++i) {
        char line[16];
        const auto& b = macro.GetAction(i).bytes;
        std::snprintf(line, sizeof line, "%02X %02X %02X %02X", b[0], b[1], b[2], b[3]);
        lines.emplace_back(line);
    }
    return lines;
}

// Item numbers (from 1) of the tree's context menu for nothing, a macro and a folder selected.
inline constexpr int kNothingMenu[] = {1, 2, 4, 7, 8};
inline constexpr int kMacroMenu[] = {1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr int kFolderMenu[] = {1, 2, 4, 5, 6, 7, 8};

// The macro dialogs on the headless backend with the product's English texts, driven as a user
// would: clicks on controls, typed text and keys, and the keyboard hook's reports. Each modal
// dialog runs the next step of `steps` (a dialog without a step is cancelled) and is described
// in `seen`: "attention <message>" for the attention dialog, else its title or first caption.
struct MacroDialogRun : ::testing::Test {
    using Step = std::function<void(WindowId)>;

    fs::path base = apptest::FreshTestFolder("corvex-macro-");
    HeadlessPlatform platform{apptest::ProgramSetup(base)};
    LanguageTexts texts = EnglishTexts();
    UiContext ui{platform, texts, std::u16string(CORVEX_ASSETS_DIR u"/"), 1.0f};
    MacroLibraryTree library;
    SelectedLocation selection;
    fs::path file = base / "MacroLibraryFile.mlf";
    ProfileSettings profile;
    std::deque<Step> steps;
    std::vector<std::u16string> seen;
    CMacroManagerDlg* manager = nullptr;

    void SetUp() override {
        platform.SetModalHook([this](WindowId w) {
            OnModal(w);
        });
    }
    void TearDown() override { fs::remove_all(base); }

    void OnModal(WindowId w) {
        platform.Pump();
        seen.push_back(Describe(w));
        if (steps.empty()) {
            platform.EndModal(w, DialogResult::Cancel);
            return;
        }
        const Step step = steps.front();
        steps.pop_front();
        step(w);
    }
    std::u16string Describe(WindowId w) const {
        const auto& ops = platform.LastPaintOps(w);
        for (const PaintOp& op : ops)
            if (op.kind == PaintKind::DrawString && (op.flags & TextFlag::WordBreak))
                return u"attention " + op.text;
        for (const PaintOp& op : ops)
            if (op.kind == PaintKind::DrawString && (op.rect.top == 3 || op.rect.top == 35))
                return op.text;
        return u"?";
    }
    std::u16string Attention(int text) const { return u"attention " + texts.Get(size_t(text)); }
    std::u16string Text(int text) const { return texts.Get(size_t(text)); }

    // Runs the manager on the library; `user` acts in its window.
    void RunManager(Step user) {
        steps.push_front(std::move(user));
        CMacroManagerDlg dialog(ui, 0, library, selection, file, [this](const MacroLocation& at) {
            for (const KeyAssignment& key : profile.Keys)
                if (key.Value.bytes[0] == 0x90 && library.MacroInUse(key.MacroKeyIndex, at))
                    return true;
            return false;
        });
        manager = &dialog;
        dialog.DoModal();
        manager = nullptr;
    }
    // What the user does in the next dialog that opens.
    void Then(Step step) { steps.push_back(std::move(step)); }
    // Confirms the attention dialog with its OK button.
    void ThenConfirm() {
        Then([this](WindowId w) {
            ClickAt(w, {159, 84});
        });
    }
    // Types into the dialog's edit (its text selected first) and presses Enter.
    void ThenType(std::u16string text) {
        Then([this, text](WindowId w) {
            if (HeadlessEdit* edit = platform.FindEdit(w, 2017))
                edit->SelectAll();
            platform.Type(w, text);
            platform.KeyDown(w, 13);
        });
    }

    Point Centre(const Rect& r) const { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    void ClickAt(WindowId w, Point p) {
        platform.MouseMove(w, p);
        platform.Click(w, p);
    }
    void Click(CDlgBase& dialog, int id) {
        ClickAt(dialog.Window(), Centre(dialog.FindControl(unsigned(id))->GetRect()));
    }
    void Click(int id) { Click(*manager, id); }
    // A row of the library tree or of the step list, counted from the list's first visible row.
    Point RowPoint(CDlgBase& dialog, unsigned list, int row) const {
        const Rect r = dialog.FindControl(list)->GetRect();
        return {r.left + 60, r.top + row * 20 + 10};
    }
    void ClickRow(unsigned list, int row) {
        ClickAt(manager->Window(), RowPoint(*manager, list, row));
    }
    void ClickTreeRow(int row) { ClickRow(2015, row); }
    void ClickStep(int row) { ClickRow(2020, row); }
    // Right-clicks a tree row and picks command `command` (0 to 7) of the context menu.
    void ChooseFromMenu(int row, int command) {
        const Point at = RowPoint(*manager, 2015, row);
        platform.MouseMove(manager->Window(), at);
        platform.RightUp(manager->Window(), at);
        const LibraryItem* item = library.ItemAt(selection);
        std::span<const int> items = !item                  ? std::span<const int>(kNothingMenu)
                                     : item->IsFolderItem() ? std::span<const int>(kFolderMenu)
                                                            : std::span<const int>(kMacroMenu);
        const auto found = std::find(items.begin(), items.end(), command + 1);
        ASSERT_NE(found, items.end()) << "command " << command << " is not offered";
        ClickPopupRow(int(found - items.begin()));
    }
    // Opens the insert list and picks item 0 to 8.
    void Insert(int item) {
        Click(2035);
        ClickPopupRow(item);
    }
    void ClickPopupRow(int index) {
        const WindowId popup = platform.Windows().back();
        ASSERT_EQ(platform.Kind(popup), WindowKind::PopupList);
        ClickAt(popup, {60, 1 + index * 22 + 11});
    }
    void InjectKeys(std::span<const std::tuple<int, bool, uint32_t>> keys) {
        for (const auto& [vk, release, time] : keys)
            platform.InjectCapturedKey(vk, release, time);
    }

    MacroRecord& AddMacro(std::u16string name,
                          const MacroLocation& parent = MacroLocation::None()) {
        return *library.ItemAt(library.AddMacro(parent, std::move(name)))->macro;
    }
    // Appends steps; non-delay steps count.
    static void Fill(MacroRecord& macro, std::initializer_list<MacroAction> actions) {
        for (const MacroAction& a : actions) {
            macro.InsertAction(macro.ActionCount(), a);
            if (!a.IsDelay())
                ++macro.MacroCommandActionNum;
        }
    }
};

} // namespace macro_test
