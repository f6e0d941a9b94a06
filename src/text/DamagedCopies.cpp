/*
 * Keeps byte-for-byte copies of a file beside it, named by the file name, a marker and the current
 * UTC second, so a file that failed to read can still be recovered. Of lists the copies by that
 * name prefix and sorts them, so the last entry is the newest. Keep refuses missing or empty files
 * and files whose bytes match the newest copy. It then asks NextName for a free name in the
 * current second, copies the file, and deletes the oldest entries beyond kMaxCopies.
 */
#include "text/DamagedCopies.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace DamagedCopies {

namespace {

namespace fs = std::filesystem;

constexpr char kMarker[] = ".damaged-";
// Copies made within one second are told apart by a counter.
constexpr int kMaxSameSecond = 99;

// The system clock counts UTC, so floor to days splits off the date and the remainder is the time
// of day; the text is eight date digits, a dash and six time digits.
std::string Stamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto day = floor<days>(now);
    const year_month_day date(day);
    const hh_mm_ss time(floor<seconds>(now - day));
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// A size error on either file, or differing sizes, gives false before any byte is read; only
// equal-sized files are compared byte by byte.
bool SameBytes(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const auto size = fs::file_size(a, ec);
    if (ec || fs::file_size(b, ec) != size || ec)
        return false;
    std::ifstream x(a, std::ios::binary);
    std::ifstream y(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

// After every copy of this second, so the names keep sorting by time even once the oldest
// are gone; empty when the second is full.
fs::path NextName(const fs::path& file, const std::vector<fs::path>& copies) {
    // Every copy made in the same second starts with this base.
    const std::string base = file.filename().string() + kMarker + Stamp();
    int next = 0;
    for (const fs::path& copy : copies) {
        const std::string name = copy.filename().string();
        // A copy named exactly base counts as 0 and makes next 1; "base-03" parses 3 after the
        // dash and makes next 4, so the new name follows the highest existing one.
        if (name.starts_with(base))
            next = std::max(next, 1 + (name.size() > base.size() + 1
                                           ? std::atoi(name.c_str() + base.size() + 1)
                                           : 0));
    }
    // Past 99 copies in one second no name is given, and Keep then makes no copy.
    if (next > kMaxSameSecond)
        return {};
    char suffix[8] = "";
    if (next > 0)
        std::snprintf(suffix, sizeof suffix, "-%02d", next);
    return file.parent_path() / (base + suffix);
}

} // namespace

std::vector<fs::path> Of(const fs::path& file) {
    std::vector<fs::path> copies;
    const std::string prefix = file.filename().string() + kMarker;
    // A bare file name has an empty parent, so the current directory is listed instead.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(prefix))
            copies.push_back(it->path());
    // The stamps sort by time.
    std::sort(copies.begin(), copies.end());
    // Within one second, the bare base sorts before "-01", and two-digit suffixes keep the text
    // order equal to the numeric order.
    return copies;
}

bool Keep(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0 || ec)
        return false;
    std::vector<fs::path> copies = Of(file);
    // A file read again before anything rewrote it (the library after each macro manager) is
    // kept once.
    if (!copies.empty() && SameBytes(file, copies.back()))
        return false;
    // With copy_options::none, copy_file fails rather than overwrite an existing file of that
    // name.
    const fs::path target = NextName(file, copies);
    if (target.empty() || !fs::copy_file(file, target, fs::copy_options::none, ec))
        return false;
    copies.push_back(target);
    // The new copy is last; with four copies and a limit of three, only copies[0] is removed.
    // Removal errors are ignored and the result stays true.
    for (size_t i = 0; i + kMaxCopies < copies.size(); ++i)
        fs::remove(copies[i], ec);
    return true;
}

} // namespace DamagedCopies
