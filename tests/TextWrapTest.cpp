/*
 * Checks WrapLines against a table of texts, widths and expected lines, measuring each string by
 * its character count so that widths read as characters.
 */
#include "ui/TextWrap.h"

#include <gtest/gtest.h>

namespace {

struct WrapCase {
    const char* what;
    std::u16string text;
    int width; // in characters: every character measures 1
    std::vector<std::u16string> lines;
};

// Ideographs may break between any two characters, except that a closing mark pulls the character
// before it onto its line, which leaves three on the second line. Latin text breaks at spaces, and
// a word longer than the width stays whole on its own line.
const WrapCase kCases[] = {
    {"fits on one line", u"No mouse found.", 20, {u"No mouse found."}},
    {"breaks at spaces", u"The mouse is offline.", 10, {u"The mouse", u"is", u"offline."}},
    {"a long word keeps its own line",
     u"visit https://corvex.example/ now",
     10,
     {u"visit", u"https://corvex.example/", u"now"}},
    {"ideographs break anywhere but before closing marks",
     u"不能删除当前配置。",
     4,
     {u"不能删除", u"当前配", u"置。"}},
    {"latin after ideographs", u"每个配置最多 15 个宏。", 8, {u"每个配置最多", u"15 个宏。"}},
    {"line ends start new lines", u"One\r\nTwo\nThree", 20, {u"One", u"Two", u"Three"}},
    {"empty text is one empty line", u"", 5, {u""}},
};

} // namespace

TEST(WrapLines, BreaksAsTheDesktopsDo) {
    const auto measure = [](const std::u16string& s) {
        return int(s.size());
    };
    for (const WrapCase& c : kCases) {
        // Names the failing case in the report.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WrapLines(c.text, c.width, measure), c.lines);
    }
}
