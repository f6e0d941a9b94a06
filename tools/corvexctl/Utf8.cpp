/*
 * Converts text between UTF-16 and UTF-8 one code point at a time, and builds filesystem paths
 * through UTF-16 so path text is read and written as UTF-8. Input that cannot be decoded becomes
 * U+FFFD and conversion carries on.
 */
#include "Utf8.h"

namespace {

// The code point's size picks 1 to 4 bytes; U+00E9 takes the two-byte branch and gives C3 A9.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c < 0xDC00;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c < 0xE000;
}

} // namespace

std::string ToUtf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        // Only a high unit directly followed by a low unit forms a pair; D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = U+1F600.
        if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
            Append(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHigh(c) || IsLow(c)) {
            // A surrogate without its partner cannot be encoded.
            Append(out, 0xFFFD);
        } else {
            Append(out, c);
        }
    }
    return out;
}

std::u16string FromUtf8(const std::string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the count of continuation bytes; 0x80 to 0xBF cannot start a
        // sequence and gets -1.
        int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        // For a multibyte lead, the last continuation byte must lie inside the string; a single
        // byte always fits.
        bool ok = extra >= 0 && i + extra < text.size() + (extra ? 0 : 1);
        for (int k = 1; ok && k <= extra; ++k) {
            auto n = static_cast<unsigned char>(text[i + k]);
            ok = (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        // A bad sequence consumes only its lead byte, so the bytes after it are decoded again as
        // possible leads.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        i += extra + 1;
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::filesystem::path PathFromUtf8(const std::string& text) {
    return std::filesystem::path(FromUtf8(text));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    return ToUtf8(path.u16string());
}
