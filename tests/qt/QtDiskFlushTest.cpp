/*
 * Checks that FlushToDisk succeeds on an existing file and an existing folder and fails on an
 * absent path. It then installs FlushToDisk as CStdioFileEx's flush hook for one WriteLines call
 * and removes it again.
 */
#include "platform/qt/QtDiskFlush.h"
#include "text/CStdioFileEx.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(QtDiskFlush, FlushesFilesAndFoldersAndSaysWhenItCannot) {
    const fs::path folder = fs::temp_directory_path() / "corvex-qt-disk-flush";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "file.txt") << "kept";
    EXPECT_TRUE(FlushToDisk(folder / "file.txt"));
    EXPECT_TRUE(FlushToDisk(folder));
    EXPECT_FALSE(FlushToDisk(folder / "missing.txt"));

    CStdioFileEx::SetDiskFlush(&FlushToDisk);
    EXPECT_TRUE(CStdioFileEx::WriteLines(folder / "saved.txt", {u"[Setting]"}));
    // Cleared right after the write, so the hook set here does not stay installed after this test.
    CStdioFileEx::SetDiskFlush(nullptr);
    EXPECT_TRUE(fs::exists(folder / "saved.txt"));
    fs::remove_all(folder);
}

} // namespace
