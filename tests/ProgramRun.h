#pragma once

#include "AppTestSupport.h"
#include "MouseEmulator.h"
#include "app/AppModel.h"
#include "app/CMainWindow.h"
#include "device/hid/InProcessHidBus.h"
#include "dialogs/CAttentionDlg.h"
#include "dialogs/CProgressBarDlg.h"
#include "dialogs/SecondaryWindowTable.h"
#include "macro/ui/CMacroManagerDlg.h"
#include "platform/headless/HeadlessPlatform.h"
#include "ui/CComboButton.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

namespace fs = std::filesystem;

// The whole program on the headless backend: first start on a fresh data folder, the emulated
// mouse on the cable, the real main window and its dialogs.
struct ProgramRun : ::testing::Test {
    fs::path base = apptest::FreshTestFolder("corvex-program-");
    HeadlessPlatform platform{apptest::ProgramSetup(base)};
    MouseEmulator mouse;
    std::unique_ptr<InProcessHidBus> bus;
    AppModel model;
    std::unique_ptr<UiContext> ui;
    std::unique_ptr<CMainWindow> main;
    // Every modal run, as "progress", "attention <message>" or "dialog" (any other).
    std::vector<std::u16string> modals;
    // The first text of each modal run of "dialog".
    std::vector<std::u16string> dialogTexts;
    // Run in turn for the modal runs of "dialog"; when none is left, `dialogUser` acts, and
    // without it such a run is cancelled.
    std::deque<std::function<void(WindowId)>> dialogs;
    std::function<void(WindowId)> dialogUser;

    void SetUp() override {
        SecondaryWindows().Clear();
        mouse.Plug(MouseConnection::Cable);
        bus = std::make_unique<InProcessHidBus>(mouse);
        LoadAppModel(platform, model);
        ui = std::make_unique<UiContext>(platform, model.texts, model.folders.program,
                                         model.uiScale);
        main = std::make_unique<CMainWindow>(*ui, model, *bus);
        platform.SetModalHook([this](WindowId w) {
            OnModal(w);
        });
        ASSERT_TRUE(main->Create());
        ASSERT_TRUE(PumpUntil([&] {
            return main->Shell().Session().Link().AnyPresent();
        }));
    }
    void TearDown() override {
        main.reset();
        fs::remove_all(base);
    }

    template <class F> bool PumpUntil(F done) { return apptest::PumpUntil(platform, done); }

    // The progress bar (its timer runs from the start) runs its timers to the end; an attention
    // dialog is read and confirmed; any other dialog goes to the next of `dialogs`.
    virtual void OnModal(WindowId w) {
        const int width = platform.WindowRect(w).Width();
        // The macro manager and the macro select dialog are closed with their close button.
        if (width == ui->Scale(CMacroManagerDlg::kWidth)) {
            modals.push_back(u"macro library");
            const Point close{ui->Scale(512), ui->Scale(10)};
            platform.MouseMove(w, close);
            platform.Click(w, close);
            return;
        }
        if (width == ui->Scale(CAttentionDlg::kWidth)) {
            platform.Pump();
            modals.push_back(u"attention " + MessageOf(w));
            platform.EndModal(w, DialogResult::Ok);
            return;
        }
        if (IsSecondaryWindow(w) || !platform.IsTimerArmed(w, CProgressBarDlg::kStepTimer)) {
            platform.Pump();
            modals.push_back(u"dialog");
            dialogTexts.push_back(FirstText(w));
            if (dialogs.empty() && dialogUser)
                return dialogUser(w);
            if (dialogs.empty())
                return platform.EndModal(w, DialogResult::Cancel);
            auto handle = std::move(dialogs.front());
            dialogs.pop_front();
            return handle(w);
        }
        modals.push_back(u"progress");
        for (int i = 0; i < 200 && platform.IsTimerArmed(w, 2) + platform.IsTimerArmed(w, 1); ++i)
            platform.AdvanceMs(10);
    }
    // Dialogs enter the table of secondary windows; the progress bar does not.
    static bool IsSecondaryWindow(WindowId w) {
        for (size_t slot = 0; slot < SecondaryWindowTable::kSlots; ++slot)
            if (SecondaryWindows().At(slot) == w)
                return true;
        return false;
    }
    std::u16string FirstText(WindowId w) const {
        for (const PaintOp& op : platform.LastPaintOps(w))
            if (op.kind == PaintKind::DrawString)
                return op.text;
        return u"?";
    }
    std::u16string MessageOf(WindowId w) const {
        for (const PaintOp& op : platform.LastPaintOps(w))
            if (op.kind == PaintKind::DrawString && (op.flags & TextFlag::WordBreak))
                return op.text;
        return u"?";
    }
    std::u16string Attention(int text) const {
        return u"attention " + model.texts.Get(size_t(text));
    }

    // The column is laid out when the window paints: pump first, so the rectangle is the one
    // on screen.
    void ClickControl(int id) {
        platform.Pump();
        const Rect r = main->Dialog().FindControl(unsigned(id))->GetRect();
        ClickAt(main->Window(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    void ClickAt(WindowId w, Point p) {
        platform.MouseMove(w, p);
        platform.Click(w, p);
    }
    // A spot of a dialog given in its base units.
    void ClickBase(WindowId w, const Rect& base) {
        const Rect r = ui->Scale(base);
        ClickAt(w, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // Opens the function menu of a button control and clicks one of its rows (from 1).
    void ChooseMenuRow(int control, int row) {
        ClickControl(control);
        const WindowId menu = platform.Windows().back();
        ASSERT_EQ(platform.Kind(menu), WindowKind::PopupList);
        ClickAt(menu, {80, 1 + (row - 1) * 22 + 11});
        EXPECT_FALSE(platform.IsWindow(menu)) << "the menu closes before the dialog";
    }
    std::u16string ButtonText(int control) const {
        const auto* combo = main->Dialog().ControlAs<const CComboButton>(unsigned(control));
        return combo ? combo->ValueText() : u"?";
    }
    // The open notices (non-modal attention dialogs), oldest first.
    std::vector<WindowId> Notices() const {
        std::vector<WindowId> found;
        for (WindowId w : platform.Windows())
            if (platform.Kind(w) == WindowKind::Notice)
                found.push_back(w);
        return found;
    }
    std::vector<std::string> SentCommands() const {
        std::vector<std::string> names;
        for (const FrameRecord& f : mouse.Frames()) {
            const std::string line = FormatFrame(f);
            names.push_back(line.substr(0, line.find(' ')));
        }
        return names;
    }
};

} // namespace apptest
