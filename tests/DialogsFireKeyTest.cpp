/*
 * Tests the fire-key dialog, whose result bytes are 0x30 followed by the two decimal values typed
 * into its edits. The bench registers the dialog's texts and listens for its result message. The
 * tests read the sent results from received and the warnings from notices. The user callback runs
 * inside the modal loop and drives edits and buttons. Out-of-range values are corrected on a
 * periodic check or when OK is pressed, and the decimal reader is checked on its own.
 */
#include "FunctionDialogTestSupport.h"
#include "dialogs/CFireKeyDlg.h"

#include <array>

namespace {

using dialog_test::FunctionDialogBench;

struct FireKeyBench : FunctionDialogBench {
    void SetUp() override {
        FunctionDialogBench::SetUp();
        texts.Set(CFireKeyDlg::kNameText, u"Fire key+");
        texts.Set(CFireKeyDlg::kTitleText, u"Fire key");
        texts.Set(CFireKeyDlg::kFirstRangeText, u"first out of range");
        texts.Set(CFireKeyDlg::kDigitsOnlyText, u"digits only");
        texts.Set(CFireKeyDlg::kSecondRangeText, u"second out of range");
        Listen(CFireKeyDlg::kResultMessage);
    }
    // Replaces an edit's text the way the user does: select all, type.
    void Enter(CFireKeyDlg& dialog, EditField* edit, const std::u16string& text) {
        edit->Focus();
        edit->SelectAll();
        // Typing an empty string changes nothing, so an empty value is made by deleting the
        // selection first.
        if (text.empty())
            platform.KeyDown(dialog.Window(), 0x2E); // Delete
        platform.Type(dialog.Window(), text);
    }
};

struct ValueCase {
    std::u16string first;
    std::u16string second;
    std::array<uint8_t, 3> bytes;
};

} // namespace

TEST_P(FireKeyBench, StartsWithFiftyAndZeroAndOkSendsTheValues) {
    // The first case leaves both edits as they open. The last one empties the second edit, which
    // is then sent as 0.
    const ValueCase cases[] = {
        {u"50", u"0", {0x30, 50, 0}}, // as it opens
        {u"5", u"0", {0x30, 0x05, 0x00}},
        {u"255", u"255", {0x30, 0xFF, 0xFF}},
        {u"12", u"", {0x30, 12, 0}},
    };
    for (const ValueCase& c : cases) {
        received.clear();
        CFireKeyDlg dialog(ui, owner);
        // user gets the dialog's window once the modal loop is running, and each case ends it with
        // OK so DoModal returns.
        user = [&](WindowId) {
            EXPECT_EQ(dialog.FirstEdit()->Text(), u"50");
            EXPECT_EQ(dialog.SecondEdit()->Text(), u"0");
            EXPECT_TRUE(dialog.FirstEdit()->HasFocus());
            if (c.first != u"50")
                Enter(dialog, dialog.FirstEdit(), c.first);
            if (c.second != u"0")
                Enter(dialog, dialog.SecondEdit(), c.second);
            ClickControl(dialog, CFireKeyDlg::kOkButton);
        };
        EXPECT_EQ(dialog.DoModal(), DialogResult::Ok);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].result.name, u"Fire key") << "the trailing + goes";
        EXPECT_EQ(received[0].result.code.bytes, c.bytes);
    }
    EXPECT_TRUE(notices.empty());
}

TEST_P(FireKeyBench, AFirstValueOfFourIsRefusedAndTheDialogStays) {
    CFireKeyDlg dialog(ui, owner);
    user = [&](WindowId w) {
        // The first test accepts 5, while 4 is refused with a notice and the dialog stays open.
        Enter(dialog, dialog.FirstEdit(), u"4");
        ClickControl(dialog, CFireKeyDlg::kOkButton);
        EXPECT_TRUE(platform.IsWindow(w));
        EXPECT_EQ(notices, std::vector<std::u16string>{u"first out of range"});
        EXPECT_TRUE(received.empty());
        // Control 2011 ends the dialog with Cancel, as the result below shows, so nothing is sent.
        ClickControl(dialog, 2011);
    };
    EXPECT_EQ(dialog.DoModal(), DialogResult::Cancel);
    EXPECT_TRUE(received.empty());
}

TEST_P(FireKeyBench, ValuesAboveTheByteBecome255AtTheNextTick) {
    CFireKeyDlg dialog(ui, owner);
    user = [&](WindowId) {
        Enter(dialog, dialog.FirstEdit(), u"300");
        Enter(dialog, dialog.SecondEdit(), u"999");
        EXPECT_EQ(dialog.FirstEdit()->Text(), u"300");
        EXPECT_TRUE(notices.empty()) << "nothing before the tick";
        // One check period is enough to clamp both edits and raise one notice for each.
        platform.AdvanceMs(CFireKeyDlg::kCheckMs);
        EXPECT_EQ(dialog.FirstEdit()->Text(), u"255");
        EXPECT_EQ(dialog.SecondEdit()->Text(), u"255");
        EXPECT_EQ(notices,
                  (std::vector<std::u16string>{u"first out of range", u"second out of range"}));
        // Five more periods add no notice, since 255 is already in range.
        platform.AdvanceMs(5 * CFireKeyDlg::kCheckMs);
        EXPECT_EQ(notices.size(), 2u) << "corrected values stay quiet";
        ClickControl(dialog, 2011);
    };
    dialog.DoModal();
}

// OK right after typing must not send 300 cut to its low byte (44).
TEST_P(FireKeyBench, OkBeforeTheTickCorrectsInsteadOfSending) {
    CFireKeyDlg dialog(ui, owner);
    user = [&](WindowId w) {
        Enter(dialog, dialog.FirstEdit(), u"300");
        ClickControl(dialog, CFireKeyDlg::kOkButton);
        EXPECT_TRUE(platform.IsWindow(w));
        EXPECT_TRUE(received.empty());
        // The first OK clamps 300 to 255 and keeps the dialog open. Only the second OK sends, with
        // 0xFF as the first value.
        EXPECT_EQ(dialog.FirstEdit()->Text(), u"255");
        ClickControl(dialog, CFireKeyDlg::kOkButton);
    };
    dialog.DoModal();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].result.code.bytes, (std::array<uint8_t, 3>{0x30, 0xFF, 0x00}));
}

TEST_P(FireKeyBench, ANonDigitIsWarnedButStillTypedAndEnterEscEndNothing) {
    CFireKeyDlg dialog(ui, owner);
    user = [&](WindowId w) {
        Enter(dialog, dialog.SecondEdit(), u"1a");
        EXPECT_EQ(notices, std::vector<std::u16string>{u"digits only"});
        EXPECT_EQ(dialog.SecondEdit()->Text(), u"1a");
        // Neither of these keys closes the dialog; only the OK button does.
        platform.KeyDown(w, 0x0D);
        platform.KeyDown(w, 0x1B);
        EXPECT_TRUE(platform.IsWindow(w));
        ClickControl(dialog, CFireKeyDlg::kOkButton);
    };
    EXPECT_EQ(dialog.DoModal(), DialogResult::Ok);
    // "1a" is read as its leading digit 1, and the untouched first edit still holds 50.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].result.code.bytes, (std::array<uint8_t, 3>{0x30, 50, 1}))
        << "the leading digits count";
}

TEST_P(FireKeyBench, LayoutKeepsTheButtonsClearOfTheTexts) {
    CFireKeyDlg dialog(ui, owner);
    user = [&](WindowId w) {
        // The window measures kWidth by kHeight, scaled by the UI context.
        EXPECT_EQ(platform.WindowRect(w).Width(), ui.Scale(CFireKeyDlg::kWidth));
        EXPECT_EQ(platform.WindowRect(w).Height(), ui.Scale(CFireKeyDlg::kHeight));
        ExpectInsideAndApart(dialog);
        EXPECT_EQ(SecondaryWindows().Count(), 1u);
        EXPECT_NE(TextOp(w, u"Fire key"), nullptr);
        // 2004 ends the dialog with Cancel here, leaving no result.
        ClickControl(dialog, 2004);
    };
    EXPECT_EQ(dialog.DoModal(), DialogResult::Cancel);
    EXPECT_TRUE(received.empty());
}

TEST(ReadDecimal, LeadingDigitsSaturating) {
    // Empty or digit-less input reads as 0. Reading stops at the first non-digit, so "12x3" gives
    // 12.
    EXPECT_EQ(ReadDecimal(u""), 0u);
    EXPECT_EQ(ReadDecimal(u"abc"), 0u);
    EXPECT_EQ(ReadDecimal(u"007"), 7u);
    EXPECT_EQ(ReadDecimal(u"12x3"), 12u);
    // Twenty nines overflow 32 bits, so the reader stops at 0xFFFFFFFF instead of wrapping.
    EXPECT_EQ(ReadDecimal(u"99999999999999999999"), 0xFFFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Scales, FireKeyBench, ::testing::Values(1.0f, 1.5f, 2.0f));
