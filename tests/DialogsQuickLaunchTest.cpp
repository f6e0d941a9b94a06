/*
 * Drives the quick-launch dialog modally at three scales through the shared bench. The bench
 * clicks the dialog's controls, answers its file dialogs and keeps each result message the owner
 * receives, reading the chosen path from wParam. Each test sets `user` before DoModal because the
 * bench calls it once the dialog is shown. The assertions then compare the received path, name and
 * code bytes and the recorded file-dialog requests.
 */
#include "FunctionDialogTestSupport.h"
#include "dialogs/CQuickLaunchDlg.h"

#include <array>

namespace {

using dialog_test::FunctionDialogBench;

// Every result checked below carries these same bytes, whether or not a program was chosen.
constexpr std::array<uint8_t, 3> kQuickLaunchBytes{0x60, 0x05, 0x00};

struct QuickLaunchBench : FunctionDialogBench {
    void SetUp() override {
        FunctionDialogBench::SetUp();
        texts.Set(CQuickLaunchDlg::kPromptText, u"Choose a program");
        texts.Set(CQuickLaunchDlg::kTitleText, u"Quick launch");
        // The true asks Listen to copy the path from wParam as well as the result from lParam.
        Listen(CQuickLaunchDlg::kResultMessage, true);
    }
};

} // namespace

TEST_P(QuickLaunchBench, OkWithoutBrowsingSendsEmptyTexts) {
    CQuickLaunchDlg dialog(ui, owner);
    // Runs inside DoModal's loop once the dialog is up; the click on OK ends the loop.
    user = [&](WindowId) {
        ClickControl(dialog, CQuickLaunchDlg::kOkButton);
    };
    EXPECT_EQ(dialog.DoModal(), DialogResult::Ok);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, u"");
    EXPECT_EQ(received[0].result.name, u"");
    EXPECT_EQ(received[0].result.code.bytes, kQuickLaunchBytes);
    // With no browse click, no file dialog was ever opened.
    EXPECT_TRUE(platform.FileDialogs().empty());
}

TEST_P(QuickLaunchBench, TheLastChoiceCountsAndACancelledBrowseKeepsIt) {
    CQuickLaunchDlg dialog(ui, owner);
    WindowId shown = 0;
    user = [&](WindowId w) {
        shown = w;
        platform.SetOpenFileAnswer(u"/opt/first/game");
        ClickControl(dialog, CQuickLaunchDlg::kBrowseButton);
        platform.SetOpenFileAnswer(u"/opt/second/Game Launcher.desktop");
        ClickControl(dialog, CQuickLaunchDlg::kBrowseButton);
        // A null answer stands for a cancelled file dialog; the second choice must survive it.
        platform.SetOpenFileAnswer(std::nullopt);
        ClickControl(dialog, CQuickLaunchDlg::kBrowseButton);
        // Pumping repaints the dialog so the paint ops show the path it now holds.
        platform.Pump();
        EXPECT_NE(TextOp(w, u"/opt/second/Game Launcher.desktop"), nullptr) << "the path shows";
        ClickControl(dialog, CQuickLaunchDlg::kOkButton);
    };
    dialog.DoModal();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, u"/opt/second/Game Launcher.desktop");
    // The name is the path's last component, with its spaces and extension kept.
    EXPECT_EQ(received[0].result.name, u"Game Launcher.desktop");
    EXPECT_EQ(received[0].result.code.bytes, kQuickLaunchBytes);

    // All three browse clicks opened a dialog, the cancelled one too; only the first request's
    // fields are checked.
    ASSERT_EQ(platform.FileDialogs().size(), 3u);
    const FileDialogRecord& asked = platform.FileDialogs()[0];
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.owner, shown);
    EXPECT_TRUE(asked.request.programs);
    EXPECT_EQ(asked.request.extension, u"exe");
    EXPECT_EQ(asked.request.initialName, u"ab.exe");
    // The start folder is the current folder set up by the bench.
    EXPECT_EQ(asked.request.startFolder, u"/work/current/");
}

TEST_P(QuickLaunchBench, CancelCloseAndEscSendNothingEnterConfirms) {
    struct Case {
        const char* what;
        std::function<void(CQuickLaunchDlg&, WindowId)> act;
        int result;
        size_t sent;
    };
    // The cancel and close cases click controls 2011 and 2004, as their labels name them; Esc and
    // Enter are sent as key presses to the dialog window.
    const Case cases[] = {
        {"cancel",
         [&](auto& d, WindowId) {
             ClickControl(d, 2011);
         },
         DialogResult::Cancel, 0},
        {"close",
         [&](auto& d, WindowId) {
             ClickControl(d, 2004);
         },
         DialogResult::Cancel, 0},
        {"esc",
         [&](auto&, WindowId w) {
             platform.KeyDown(w, 0x1B);
         },
         DialogResult::Cancel, 0},
        {"enter",
         [&](auto&, WindowId w) {
             platform.KeyDown(w, 0x0D);
         },
         DialogResult::Ok, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The owner handler outlives each dialog, so results from the previous case are dropped
        // first.
        received.clear();
        CQuickLaunchDlg dialog(ui, owner);
        user = [&](WindowId w) {
            // A path is chosen before each ending, so only the Enter case may send it.
            platform.SetOpenFileAnswer(u"/usr/bin/true");
            ClickControl(dialog, CQuickLaunchDlg::kBrowseButton);
            c.act(dialog, w);
        };
        EXPECT_EQ(dialog.DoModal(), c.result);
        ASSERT_EQ(received.size(), c.sent);
        if (c.sent) {
            EXPECT_EQ(received[0].path, u"/usr/bin/true");
        }
    }
}

TEST_P(QuickLaunchBench, LayoutOnTheLaunchFrame) {
    CQuickLaunchDlg dialog(ui, owner);
    user = [&](WindowId w) {
        // The window's size is the dialog's constants scaled by the test parameter, e.g. 1.5 times
        // kWidth.
        EXPECT_EQ(platform.WindowRect(w).Width(), ui.Scale(CQuickLaunchDlg::kWidth));
        EXPECT_EQ(platform.WindowRect(w).Height(), ui.Scale(CQuickLaunchDlg::kHeight));
        ExpectInsideAndApart(dialog);
        // The open dialog is the only secondary window registered.
        EXPECT_EQ(SecondaryWindows().Count(), 1u);
        bool framed = false;
        for (const PaintOp& op : platform.LastPaintOps(w))
            framed |=
                op.kind == PaintKind::StretchBitmap && op.image.ends_with(u"Frame_launch.bmp");
        EXPECT_TRUE(framed);
        EXPECT_NE(TextOp(w, u"Choose a program"), nullptr);
        EXPECT_NE(TextOp(w, u"Quick launch"), nullptr);
        ClickControl(dialog, 2004);
    };
    dialog.DoModal();
}

// Each TEST_P above runs once per scale.
INSTANTIATE_TEST_SUITE_P(Scales, QuickLaunchBench, ::testing::Values(1.0f, 1.5f, 2.0f));
