/*
 * Checks the attention dialog at UI scales 1, 1.5 and 2 on the headless platform. Modal tests do
 * their work inside the modal hook, which gets the dialog's window while DoModal runs, and must
 * end the dialog from there by a click or EndModal, or DoModal would not return. Notices opened
 * with Open share the secondary-window table with modal dialogs, so each test checks the table's
 * count before and after closing.
 */
#include "DialogTestSupport.h"
#include "dialogs/CAttentionDlg.h"
#include "dialogs/SecondaryWindowTable.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

namespace {

struct AttentionBench : dialog_test::ScaledBench {
    void SetUp() override {
        // The table is reached through a shared accessor and outlives a single test, so it is
        // cleared first to make the counts below start at zero.
        SecondaryWindows().Clear();
        texts.Set(CAttentionDlg::kOkText, u"OK");
    }
    // Truncates toward zero, so the dialog must size itself the same way: 319 at scale 1.5 gives
    // 478.
    int Scaled(int base) const { return int(base * GetParam()); }
    Point CentreOf(const CAttentionDlg& dialog, int id) const {
        const Rect r = dialog.FindControl(unsigned(id))->GetRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Searches only the window's most recent paint and returns null if no DrawString op drew
    // exactly this text.
    const PaintOp* TextOp(WindowId window, const std::u16string& text) const {
        for (const PaintOp& op : platform.LastPaintOps(window))
            if (op.kind == PaintKind::DrawString && op.text == text)
                return &op;
        return nullptr;
    }
};

} // namespace

TEST_P(AttentionBench, ModalShowsTheProductTitleTheMessageAndEndsOnOk) {
    CAttentionDlg dialog(ui, u"Caller's title", u"The mouse is not connected.");
    WindowId window = 0;
    platform.SetModalHook([&](WindowId w) {
        window = w;
        EXPECT_EQ(platform.WindowRect(w).Width(), Scaled(319));
        EXPECT_EQ(platform.WindowRect(w).Height(), Scaled(102));
        EXPECT_EQ(SecondaryWindows().Count(), 1u);
        // Painting happens on the pump, so the paint ops checked below exist only after it.
        platform.Pump();
        // The painted title is the dialog's fixed one, and the title passed to the constructor is
        // never drawn, as the next check shows.
        const PaintOp* title = TextOp(w, u"Vantor Mouse");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->colour, CAttentionDlg::kTitleColour);
        EXPECT_EQ(TextOp(w, u"Caller's title"), nullptr);
        const PaintOp* message = TextOp(w, u"The mouse is not connected.");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->colour, CAttentionDlg::kMessageColour);
        EXPECT_TRUE(message->flags & TextFlag::Center);
        EXPECT_TRUE(message->flags & TextFlag::WordBreak);
        EXPECT_NE(TextOp(w, u"OK"), nullptr);
        bool framed = false;
        for (const PaintOp& op : platform.LastPaintOps(w))
            framed |=
                op.kind == PaintKind::StretchBitmap && op.image.ends_with(u"Frame_warning.bmp");
        EXPECT_TRUE(framed);
        const Point ok = CentreOf(dialog, CAttentionDlg::kOkButton);
        platform.MouseMove(w, ok);
        platform.Click(w, ok);
    });
    EXPECT_EQ(dialog.DoModal(), DialogResult::Ok);
    EXPECT_FALSE(platform.IsWindow(window));
    EXPECT_EQ(SecondaryWindows().Count(), 0u);
}

TEST_P(AttentionBench, CloseButtonCancels) {
    CAttentionDlg dialog(ui, u"", u"Notice");
    platform.SetModalHook([&](WindowId w) {
        // A click on control 2004 ends the dialog with Cancel.
        const Point close = CentreOf(dialog, 2004);
        platform.MouseMove(w, close);
        platform.Click(w, close);
    });
    EXPECT_EQ(dialog.DoModal(), DialogResult::Cancel);
}

TEST_P(AttentionBench, NonModalHasNoOwnerStaysOnTopAndLeavesTheTableWhenClosed) {
    // WindowKind::Notice makes this a non-modal notice that Open shows without a modal loop, as
    // the empty modal stack below confirms.
    CAttentionDlg first(ui, u"", u"No mouse", 0, WindowKind::Notice);
    CAttentionDlg second(ui, u"", u"No mouse", 0, WindowKind::Notice);
    ASSERT_TRUE(first.Open());
    ASSERT_TRUE(second.Open());
    EXPECT_TRUE(platform.IsTopmost(first.Window()));
    EXPECT_EQ(platform.Kind(first.Window()), WindowKind::Notice);
    EXPECT_EQ(platform.Owner(first.Window()), 0u);
    EXPECT_TRUE(platform.ModalStack().empty());
    EXPECT_EQ(SecondaryWindows().Count(), 2u);

    const WindowId window = first.Window();
    const Point ok = CentreOf(first, CAttentionDlg::kOkButton);
    platform.MouseMove(window, ok);
    platform.Click(window, ok);
    // Clicking OK on a notice destroys its window at once, sets the dialog's window id to 0 and
    // removes it from the table, with no pump needed.
    EXPECT_FALSE(platform.IsWindow(window));
    EXPECT_EQ(first.Window(), 0u);
    EXPECT_EQ(SecondaryWindows().Count(), 1u);

    // The pump after CloseAll is needed before the second notice's window id reads zero.
    SecondaryWindows().CloseAll(platform);
    platform.Pump();
    EXPECT_EQ(second.Window(), 0u);
    EXPECT_EQ(SecondaryWindows().Count(), 0u);
    EXPECT_FALSE(first.Open()) << "a closed notice is not reused";
}

// The headless fonts measure every character alike, so the test wraps the words itself: each
// line the text needs must lie inside the message's rectangle, and that above the OK button.
TEST_P(AttentionBench, EveryWrappedLineOfALongTextLiesAboveTheOkButton) {
    struct Case {
        const char* what;
        int words;
        bool grows;
    };
    // Two words fit on one line and leave the dialog at its base height, while 200 words need many
    // lines and must make it taller than kHeight at the current scale.
    for (const Case& c : {Case{"one line", 2, false}, Case{"many lines", 200, true}}) {
        SCOPED_TRACE(c.what);
        std::u16string text;
        for (int i = 0; i < c.words; ++i)
            text += i == 0 ? u"word" : u" word";
        CAttentionDlg dialog(ui, u"", text);
        platform.SetModalHook([&](WindowId w) {
            platform.Pump();
            const PaintOp* message = TextOp(w, text);
            ASSERT_NE(message, nullptr);
            const Rect box = message->rect;
            const Size glyph = platform.MeasureText(u"w", *dialog.FindControl(2013)->GetFont());
            // Each word takes five characters with its space, and the last word on a line needs no
            // space, hence the extra one: a 250-pixel box with 10-pixel glyphs holds (25 + 1) / 5
            // = 5 words, so 200 words need 40 lines.
            const int perLine = (box.Width() / glyph.width + 1) / 5; // "word" and a space
            const int lines = (c.words + perLine - 1) / perLine;
            EXPECT_GE(box.Height(), lines * glyph.height) << lines << " lines";
            const Rect ok = dialog.FindControl(CAttentionDlg::kOkButton)->GetRect();
            const Rect client = platform.ClientRect(w);
            EXPECT_LE(box.bottom, ok.top);
            EXPECT_LE(ok.bottom, client.bottom);
            EXPECT_GE(box.top, Scaled(26)) << "below the title";
            EXPECT_EQ(client.Height() > Scaled(CAttentionDlg::kHeight), c.grows);
            platform.EndModal(w, DialogResult::Ok);
        });
        dialog.DoModal();
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, AttentionBench, ::testing::Values(1.0f, 1.5f, 2.0f));
