/*
 * Tests CStdioFileEx, which writes UTF-16LE lines with LF endings through a temporary file and
 * reads them back, skipping the first two bytes and stopping at the first empty line. Each test
 * works in its own temporary folder, and raw-byte helpers let tests check exact encodings or build
 * files by hand. A replaceable disk-flush hook lets tests record each flush or make one fail.
 * Tests that set the hook put back nullptr afterwards, so later tests run with the default.
 */
#include "text/CStdioFileEx.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// One mebibyte (1 << 20 = 1048576 bytes), the size limit passed to OpenForRead wherever a test is
// not checking the limit itself.
constexpr std::uintmax_t kLimit = 1 << 20;

struct TempDir {
    fs::path path;
    TempDir() {
        // The folder name joins the run's random seed and the test's name, so each test gets its
        // own folder; remove_all first clears anything left by an earlier run with the same seed.
        path = fs::temp_directory_path() /
               ("corvex-textfile-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

std::vector<std::u16string> ReadAll(const fs::path& p) {
    CStdioFileEx f;
    // EXPECT_TRUE rather than ASSERT_TRUE, since gtest's ASSERT_* macros cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(f.OpenForRead(p, kLimit));
    std::vector<std::u16string> lines;
    std::u16string line;
    while (f.ReadString(line))
        lines.push_back(line);
    return lines;
}

TEST(CStdioFileEx, WritesBomUtf16LeAndLineFeedsOnly) {
    TempDir dir;
    auto p = dir.path / "a.txt";
    ASSERT_TRUE(CStdioFileEx::WriteLines(p, {u"[A]", u"\u4e2d"}));
    // The expected 14 bytes are the FF FE mark, then '[', 'A' and ']' each as the low byte plus a
    // zero, LF as 0A 00, U+4E2D as 2D 4E and a final LF. The explicit length keeps the embedded
    // zeros. The missing .tmp shows the temporary was renamed away.
    EXPECT_EQ(ReadBytes(p), std::string("\xFF\xFE[\0A\0]\0\n\0\x2d\x4e\n\0", 14));
    EXPECT_FALSE(fs::exists(dir.path / "a.txt.tmp"));
}

TEST(CStdioFileEx, LineEndsInsideAValueKeepTheLinesInPlace) {
    TempDir dir;
    auto p = dir.path / "n.txt";
    ASSERT_TRUE(
        CStdioFileEx::WriteLines(p, {u"Name=two\nlines", u"Next=1\r", u"Kept=a\rb", u"End"}));
    // When read back, the embedded line feed and the trailing carriage return each show as a
    // space, and a carriage return followed by text is kept. The four values still give exactly
    // four lines.
    EXPECT_EQ(ReadAll(p),
              (std::vector<std::u16string>{u"Name=two lines", u"Next=1 ", u"Kept=a\rb", u"End"}));
}

TEST(CStdioFileEx, ReadSkipsFirstTwoBytesWhateverTheyAre) {
    TempDir dir;
    auto p = dir.path / "b.txt";
    // 'X' and 'Y' stand where a byte-order mark would be; the reader drops them unchecked and
    // decodes the rest as UTF-16LE, giving "ab" and then "c" even though "c" has no final line
    // feed.
    WriteBytes(p, std::string("XYa\0b\0\n\0c\0", 10));
    EXPECT_EQ(ReadAll(p), (std::vector<std::u16string>{u"ab", u"c"}));
}

TEST(CStdioFileEx, EmptyLineEndsReading) {
    TempDir dir;
    auto p = dir.path / "c.txt";
    ASSERT_TRUE(CStdioFileEx::WriteLines(p, {u"one", u"", u"three"}));
    // The empty second line makes ReadString stop, so "three" is never returned.
    EXPECT_EQ(ReadAll(p), (std::vector<std::u16string>{u"one"}));
}

TEST(CStdioFileEx, CarriageReturnBeforeTheLineFeedIsDropped) {
    struct Case {
        const char* what;
        std::u16string text;
        std::vector<std::u16string> lines;
    };
    // A carriage return is dropped when it ends a line, whether before a line feed or at the end
    // of the file, and kept inside a line. A CRLF blank line ends reading just like an LF one, and
    // a last line without any ending is still read.
    const Case cases[] = {
        {"crlf lines", u"[Setting]\r\nA=1\r\n", {u"[Setting]", u"A=1"}},
        {"crlf blank line ends reading", u"one\r\n\r\ntwo\r\n", {u"one"}},
        {"carriage return inside a line stays", u"a\rb\nc\r", {u"a\rb", u"c"}},
        {"mixed", u"one\ntwo\r\nthree", {u"one", u"two", u"three"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        auto p = dir.path / "crlf.txt";
        std::string bytes("\xFF\xFE", 2);
        for (char16_t u : c.text)
            bytes += std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        WriteBytes(p, bytes);
        EXPECT_EQ(ReadAll(p), c.lines) << c.what;
    }
}

TEST(CStdioFileEx, RefusesFilesAboveTheLimitAndAnythingButAFile) {
    TempDir dir;
    auto p = dir.path / "big.txt";
    // The 2-byte mark plus 98 bytes make exactly 100 bytes, so a limit of 100 admits the file and
    // 99 refuses it; the limit counts the whole file, header included.
    WriteBytes(p, std::string("\xFF\xFE", 2) + std::string(98, 'x'));
    CStdioFileEx f;
    EXPECT_TRUE(f.OpenForRead(p, 100));
    EXPECT_FALSE(f.OpenForRead(p, 99));
    EXPECT_FALSE(f.OpenForRead(dir.path, kLimit));
    // /dev/zero, a device rather than a regular file, is refused like the folder above, whatever
    // the limit.
    EXPECT_FALSE(f.OpenForRead("/dev/zero", kLimit));
}

TEST(CStdioFileEx, LongLinesHaveNoLimit) {
    TempDir dir;
    auto p = dir.path / "d.txt";
    // 1000 units, or 2000 bytes, in a single line, which must come back whole.
    std::u16string longLine(1000, u'x');
    ASSERT_TRUE(CStdioFileEx::WriteLines(p, {longLine, u"end"}));
    EXPECT_EQ(ReadAll(p), (std::vector<std::u16string>{longLine, u"end"}));
}

TEST(CStdioFileEx, ReadOnlyFileCanBeRead) {
    TempDir dir;
    auto p = dir.path / "ro.txt";
    ASSERT_TRUE(CStdioFileEx::WriteLines(p, {u"x"}));
    // Leaves the owner only read permission, so the open must not ask for write access.
    fs::permissions(p, fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_EQ(ReadAll(p), (std::vector<std::u16string>{u"x"}));
    // Windows removes no read-only file, and the folder goes at the end.
    fs::permissions(p, fs::perms::owner_write, fs::perm_options::add);
}

TEST(CStdioFileEx, FailedWriteKeepsPreviousFile) {
    TempDir dir;
    auto p = dir.path / "keep.txt";
    ASSERT_TRUE(CStdioFileEx::WriteLines(p, {u"old"}));
    {
        // A writer that never closes (the program died) leaves the old file in place.
        CStdioFileEx f;
        ASSERT_TRUE(f.OpenForWrite(p));
        f.WriteString(u"new");
    }
    // The writer that never finished leaves "old" in the target, so new content reaches the target
    // only once a write completes.
    EXPECT_EQ(ReadAll(p), (std::vector<std::u16string>{u"old"}));
    // WriteLines reports false when the target's parent folder does not exist.
    EXPECT_FALSE(CStdioFileEx::WriteLines(dir.path / "missing" / "x.txt", {u"y"}));
}

// Records each flush with what the target held at that moment.
std::vector<std::pair<fs::path, std::string>> gFlushes;
fs::path gFlushTarget;

bool RecordFlush(const fs::path& path) {
    // Takes a snapshot of the target's bytes at the moment of each flush and returns true, so the
    // save goes on.
    gFlushes.emplace_back(path, ReadBytes(gFlushTarget));
    return true;
}

TEST(CStdioFileEx, SaveIsOnTheDiskBeforeItReplacesTheFile) {
    TempDir dir;
    gFlushTarget = dir.path / "flushed.txt";
    ASSERT_TRUE(CStdioFileEx::WriteLines(gFlushTarget, {u"old"}));
    const std::string old = ReadBytes(gFlushTarget);
    gFlushes.clear();
    CStdioFileEx::SetDiskFlush(&RecordFlush);
    const bool written = CStdioFileEx::WriteLines(gFlushTarget, {u"new"});
    CStdioFileEx::SetDiskFlush(nullptr);
    ASSERT_TRUE(written);
    // Exactly two flushes happen, and the snapshot taken at each one shows whether the target had
    // been replaced yet.
    ASSERT_EQ(gFlushes.size(), 2u);
    EXPECT_EQ(gFlushes[0].first, CStdioFileEx::TemporaryPath(gFlushTarget));
    EXPECT_EQ(gFlushes[0].second, old) << "the temporary file is flushed before the rename";
    EXPECT_EQ(gFlushes[1].first, dir.path) << "then the folder that now names the new file";
    EXPECT_EQ(ReadAll(gFlushTarget), (std::vector<std::u16string>{u"new"}));
}

TEST(CStdioFileEx, FailedFlushKeepsThePreviousFile) {
    TempDir dir;
    auto p = dir.path / "kept.txt";
    ASSERT_TRUE(CStdioFileEx::WriteLines(p, {u"old"}));
    // A hook that always fails: the save must report false, keep the old content and leave no
    // temporary behind.
    CStdioFileEx::SetDiskFlush([](const fs::path&) {
        return false;
    });
    const bool written = CStdioFileEx::WriteLines(p, {u"new"});
    CStdioFileEx::SetDiskFlush(nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll(p), (std::vector<std::u16string>{u"old"}));
    EXPECT_FALSE(fs::exists(CStdioFileEx::TemporaryPath(p)));
}

TEST(CStdioFileEx, LeftoverTemporaryFilesAreRemoved) {
    TempDir dir;
    WriteBytes(dir.path / "config.ini.tmp", "half");
    WriteBytes(dir.path / "default3.psf.tmp", "half");
    WriteBytes(dir.path / "default3.psf", "kept");
    fs::create_directories(dir.path / "folder.tmp");
    // Only regular files ending in .tmp count; the return value is the number removed, here 2. The
    // folder named folder.tmp and the file without the suffix both stay.
    EXPECT_EQ(CStdioFileEx::RemoveLeftoverTemporaries(dir.path), 2);
    EXPECT_FALSE(fs::exists(dir.path / "config.ini.tmp"));
    EXPECT_FALSE(fs::exists(dir.path / "default3.psf.tmp"));
    EXPECT_EQ(ReadBytes(dir.path / "default3.psf"), "kept");
    EXPECT_TRUE(fs::exists(dir.path / "folder.tmp"));
}

TEST(CStdioFileEx, CopyTakesEveryByteThroughATemporaryFile) {
    TempDir dir;
    std::string bytes("\xFF\xFE", 2);
    // i * 7 with 7 odd runs through all 256 byte values, zeros included, so every byte value must
    // survive the copy.
    for (int i = 0; i < 200000; ++i)
        bytes.push_back(static_cast<char>(i * 7));
    WriteBytes(dir.path / "from.bin", bytes);
    ASSERT_TRUE(CStdioFileEx::CopyFile(dir.path / "from.bin", dir.path / "to.bin", kLimit));
    EXPECT_EQ(ReadBytes(dir.path / "to.bin"), bytes);
    EXPECT_FALSE(fs::exists(CStdioFileEx::TemporaryPath(dir.path / "to.bin")));
    // The 200002-byte source exceeds a limit of 1000, so the copy fails and no destination file
    // appears.
    EXPECT_FALSE(CStdioFileEx::CopyFile(dir.path / "from.bin", dir.path / "small.bin", 1000));
    EXPECT_FALSE(fs::exists(dir.path / "small.bin"));
}

TEST(CStdioFileEx, MissingFileFailsToOpen) {
    CStdioFileEx f;
    EXPECT_FALSE(f.OpenForRead("/nonexistent/corvex/file.txt", kLimit));
}

} // namespace
