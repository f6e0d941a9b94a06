/*
 * Splits text into paragraphs at line ends and cuts each paragraph into breakable pieces. Lines
 * are then filled greedily, with the caller's measure keeping each line within the width.
 * WrappedHeight multiplies the line count by one measured line height. Closing punctuation is
 * glued to the piece before it, so it never begins a line.
 */
#include "ui/TextWrap.h"

#include <string_view>

namespace {

// CJK scripts and full-width forms break between any two characters.
bool IsIdeograph(char16_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Closing punctuation never starts a line: it stays with the character before it.
bool IsClosing(char16_t c) {
    return std::u16string_view(u"。，、：；！？）」』”’").find(c) != std::u16string_view::npos;
}

// The pieces a line may break between: a word with its trailing spaces, or one ideograph.
std::vector<std::u16string> Pieces(const std::u16string& paragraph) {
    std::vector<std::u16string> pieces;
    std::u16string current;
    for (size_t i = 0; i < paragraph.size(); ++i) {
        const char16_t c = paragraph[i];
        if (IsClosing(c)) {
            // Closing punctuation after a finished piece takes that piece back. For "字。", "字" is
            // pushed, then "。" pops it, and the piece becomes "字。".
            if (current.empty() && !pieces.empty()) {
                current = std::move(pieces.back());
                pieces.pop_back();
            }
        } else if (IsIdeograph(c) && !current.empty() && current.back() != u' ') {
            pieces.push_back(std::move(current));
            current.clear();
        }
        current += c;
        const bool last = i + 1 == paragraph.size();
        // A run of spaces stays with the word before it, and the break falls after the last space:
        // "ab  cd" gives "ab  " and "cd".
        const bool breakAfter = IsIdeograph(c) || (c == u' ' && !last && paragraph[i + 1] != u' ');
        if (breakAfter || last) {
            pieces.push_back(std::move(current));
            current.clear();
        }
    }
    return pieces;
}

std::u16string TrimEnd(std::u16string s) {
    while (!s.empty() && s.back() == u' ')
        s.pop_back();
    return s;
}

void WrapParagraph(const std::u16string& paragraph, int width,
                   const std::function<int(const std::u16string&)>& measure,
                   std::vector<std::u16string>& lines) {
    std::u16string line;
    for (const std::u16string& piece : Pieces(paragraph)) {
        // The line is measured without trailing spaces. Because the check needs a non-empty line,
        // the first piece always goes in, so a too-wide word gets a line of its own.
        if (!line.empty() && measure(TrimEnd(line + piece)) > width) {
            lines.push_back(TrimEnd(line));
            line.clear();
        }
        line += piece;
    }
    // The last line is pushed even when empty, so an empty paragraph still yields one empty line.
    lines.push_back(TrimEnd(line));
}

} // namespace

std::vector<std::u16string> WrapLines(const std::u16string& text, int width,
                                      const std::function<int(const std::u16string&)>& measure) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (true) {
        // Without another newline, end is npos and substr takes the rest of the text.
        const size_t end = text.find(u'\n', start);
        std::u16string paragraph = text.substr(start, end - start);
        // Drops the carriage return of a CRLF line end.
        if (!paragraph.empty() && paragraph.back() == u'\r')
            paragraph.pop_back();
        WrapParagraph(paragraph, width, measure, lines);
        if (end == std::u16string::npos)
            return lines;
        start = end + 1;
    }
}

int WrappedHeight(const Platform& platform, const std::u16string& text, const Font& font,
                  int width) {
    const auto measure = [&](const std::u16string& line) {
        return platform.MeasureText(line, font).width;
    };
    const int lineHeight = platform.MeasureText(u"Ag", font).height;
    // Every line counts as the height of "Ag". For example, 3 lines of 16 pixels give 48, and
    // empty text still gives one line.
    return int(WrapLines(text, width, measure).size()) * lineHeight;
}
