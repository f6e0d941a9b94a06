#include "text/CStdioFileEx.h"

#include <algorithm>
#include <atomic>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr size_t kReadChunk = 64 * 1024;
constexpr char kTemporarySuffix[] = ".tmp";

std::atomic<CStdioFileEx::DiskFlush> gDiskFlush{nullptr};

bool FlushToDisk(const fs::path& path) {
    const CStdioFileEx::DiskFlush flush = gDiskFlush.load();
    return !flush || flush(path);
}

} // namespace

CStdioFileEx::~CStdioFileEx() {
    if (writing_) {
        std::error_code ec;
        fs::remove(temp_, ec);
    }
}

void CStdioFileEx::SetDiskFlush(DiskFlush flush) {
    gDiskFlush.store(flush);
}

bool CStdioFileEx::OpenForRead(const fs::path& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    // A device or a pipe would never end; a file beyond the limit is no file of this kind.
    if (!fs::is_regular_file(path, ec))
        return false;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > maxBytes)
        return false;
    in_.close();
    in_.clear();
    in_.open(path, std::ios::binary);
    if (!in_)
        return false;
    buffer_.clear();
    pos_ = 0;
    // A file that grows after the check is read up to the limit only.
    unread_ = maxBytes;
    line_number_ = 0;
    // The first two bytes (one code unit) are skipped unread, whatever they are.
    char16_t bom = 0;
    NextUnit(bom);
    return true;
}

bool CStdioFileEx::Refill() {
    buffer_.erase(0, pos_);
    pos_ = 0;
    if (!in_ || unread_ == 0)
        return false;
    const size_t kept = buffer_.size();
    const size_t want = static_cast<size_t>(std::min<std::uintmax_t>(kReadChunk, unread_));
    buffer_.resize(kept + want);
    in_.read(buffer_.data() + kept, static_cast<std::streamsize>(want));
    const size_t got = static_cast<size_t>(in_.gcount());
    buffer_.resize(kept + got);
    unread_ -= got;
    return got > 0;
}

bool CStdioFileEx::NextUnit(char16_t& unit) {
    while (buffer_.size() - pos_ < 2)
        if (!Refill())
            return false;
    const auto lo = static_cast<unsigned char>(buffer_[pos_]);
    const auto hi = static_cast<unsigned char>(buffer_[pos_ + 1]);
    unit = static_cast<char16_t>(lo | (hi << 8));
    pos_ += 2;
    return true;
}

bool CStdioFileEx::ReadString(std::u16string& line) {
    line.clear();
    char16_t unit = 0;
    bool read = false;
    while (NextUnit(unit)) {
        read = true;
        if (unit == u'\n')
            break;
        line.push_back(unit);
    }
    if (!read)
        return false;
    ++line_number_;
    // Also at the end of a file cut between the two.
    if (!line.empty() && line.back() == u'\r')
        line.pop_back();
    return !line.empty();
}

fs::path CStdioFileEx::TemporaryPath(const fs::path& path) {
    fs::path temp = path;
    temp += kTemporarySuffix;
    return temp;
}

bool CStdioFileEx::OpenForWrite(const fs::path& path) {
    target_ = path;
    temp_ = TemporaryPath(path);
    out_.assign("\xFF\xFE", 2);
    writing_ = true;
    return true;
}

void CStdioFileEx::WriteString(const std::u16string& line) {
    auto put = [this](char16_t c) {
        out_.push_back(static_cast<char>(c & 0xFF));
        out_.push_back(static_cast<char>(c >> 8));
    };
    // A line feed inside a value (a typed or imported name) would shift every later line of a
    // file that is read by position; it becomes a space. So does a carriage return that ends
    // the line, which the reader would take for half of a line end.
    for (size_t i = 0; i < line.size(); ++i) {
        const bool lineEnd = line[i] == u'\n' || (line[i] == u'\r' && i + 1 == line.size());
        put(lineEnd ? u' ' : line[i]);
    }
    put(u'\n');
}

bool CStdioFileEx::Close() {
    if (!writing_)
        return true;
    writing_ = false;
    std::error_code ec;
    {
        std::ofstream out(temp_, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(out_.data(), static_cast<std::streamsize>(out_.size()));
        out.close();
        // The new content must be on the disk before it replaces the old, or a power cut
        // could leave neither.
        if (!out || !FlushToDisk(temp_)) {
            fs::remove(temp_, ec);
            return false;
        }
    }
    fs::rename(temp_, target_, ec);
    if (ec) {
        fs::remove(temp_, ec);
        return false;
    }
    FlushToDisk(target_.parent_path().empty() ? fs::path(".") : target_.parent_path());
    return true;
}

bool CStdioFileEx::WriteLines(const fs::path& path, const std::vector<std::u16string>& lines) {
    CStdioFileEx file;
    if (!file.OpenForWrite(path))
        return false;
    for (const auto& line : lines)
        file.WriteString(line);
    return file.Close();
}

bool CStdioFileEx::CopyFile(const fs::path& from, const fs::path& to, std::uintmax_t maxBytes) {
    CStdioFileEx source;
    if (!source.OpenForRead(from, maxBytes))
        return false;
    CStdioFileEx copy;
    copy.OpenForWrite(to);
    // Every byte goes over unchanged, the two the reader skips included.
    copy.out_ = source.buffer_;
    source.pos_ = source.buffer_.size();
    while (source.Refill()) {
        copy.out_ += source.buffer_;
        source.pos_ = source.buffer_.size();
    }
    return copy.Close();
}

int CStdioFileEx::RemoveLeftoverTemporaries(const fs::path& folder) {
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() == kTemporarySuffix && it->is_regular_file(ec) && fs::remove(path, ec))
            ++removed;
    }
    return removed;
}
