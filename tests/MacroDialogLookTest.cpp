/*
 * Checks that the macro dialogs paint their titles in the frame's title strip, in white. It also
 * checks that texts shown together remain distinguishable in both shipped language files.
 */
#include "MacroUiTestSupport.h"
#include "macro/ui/CMacroSelectDlg.h"

namespace {

using macro_test::MacroDialogRun;

// First string op that draws exactly this text, or null.
const PaintOp* TextOp(const std::vector<PaintOp>& ops, const std::u16string& text) {
    for (const PaintOp& op : ops)
        if (op.kind == PaintKind::DrawString && op.text == text)
            return &op;
    return nullptr;
}

// The title lies in the frame's title strip, above the captions of the lists.
void ExpectTitle(const std::vector<PaintOp>& ops, const std::u16string& title) {
    const PaintOp* op = TextOp(ops, title);
    ASSERT_NE(op, nullptr) << "no title";
    EXPECT_LE(op->rect.bottom, 22);
    EXPECT_EQ(op->colour, 0xFFFFFFu);
}

} // namespace

TEST_F(MacroDialogRun, TheManagerShowsItsTitleAndTwoDeleteButtonsThatTellApart) {
    RunManager([&](WindowId w) {
        const std::vector<PaintOp> ops = platform.LastPaintOps(w);
        ExpectTitle(ops, Text(8));
        const std::u16string& item = manager->FindControl(2013)->GetText();
        const std::u16string& step = manager->FindControl(2024)->GetText();
        // The item and step delete buttons must read differently, and the step button's text must
        // be painted.
        EXPECT_NE(item, step);
        EXPECT_NE(TextOp(ops, step), nullptr);
        Click(2004);
    });
}

TEST_F(MacroDialogRun, TheSelectDialogShowsItsTitle) {
    steps.push_back([&](WindowId w) {
        ExpectTitle(platform.LastPaintOps(w), Text(182));
        // Cancel ends the modal loop, so DoModal returns.
        platform.EndModal(w, DialogResult::Cancel);
    });
    CMacroSelectDlg dialog(ui, 0, library, selection);
    dialog.DoModal();
}

// Texts that stand side by side or run on into a name must read apart in both languages.
TEST(ProductMacroTexts, DeleteButtonsDifferAndTheMacroPrefixIsSetOff) {
    for (const char* file : {"Lan_EN.txt", "Lan.txt"}) {
        SCOPED_TRACE(file);
        LanguageTexts texts;
        ASSERT_TRUE(texts.LoadTextFile(std::filesystem::path(CORVEX_ASSETS_DIR) / "lang" / file));
        // Texts 202 and 211 must differ; text 190 runs on into a name, so it must end in a space
        // or a full-width colon.
        EXPECT_NE(texts.Get(202), texts.Get(211));
        const std::u16string& prefix = texts.Get(190);
        ASSERT_FALSE(prefix.empty());
        EXPECT_TRUE(prefix.back() == u' ' || prefix.back() == u'：')
            << "the name must not touch it";
    }
}
