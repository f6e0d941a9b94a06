/*
 * End-to-end tests of the corvexctl tool: each test runs the built binary through Corvexctl in a
 * per-test temporary folder and checks the exit code, the printed text and the files left behind.
 * init fills a config folder with settings, language and profile files. dump prints a file's
 * contents as quoted key-value text or names the line it could not read. Exit codes seen here are
 * 0 for success, 1 for a missing or damaged file and 2 for a usage error.
 */
#include "CorvexctlRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct TempDir {
    // The name comes from the test's name alone; the member is set before the constructor body
    // runs, so remove_all clears any leftover from an earlier run.
    fs::path path = fs::temp_directory_path() /
                    ("corvexctl-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    TempDir() { fs::remove_all(path); }
    ~TempDir() { fs::remove_all(path); }
};

TEST(Corvexctl, InitMakesEveryFileAndDumpReadsTheProfiles) {
    TempDir dir;
    auto init = Corvexctl("init " + dir.path.string());
    ASSERT_EQ(init.code, 0) << init.out;
    for (auto name :
         {"config.ini", "LanSetting.ini", "Lan.txt", "Lan_EN.txt", "default0.psf", "default4.psf"})
        EXPECT_TRUE(fs::exists(dir.path / "config" / name)) << name;
    EXPECT_NE(init.out.find("default4.psf"), std::string::npos);

    auto dump = Corvexctl("dump " + (dir.path / "config" / "default2.psf").string());
    ASSERT_EQ(dump.code, 0) << dump.out;
    EXPECT_NE(dump.out.find("\"settingPairs\""), std::string::npos);
    EXPECT_NE(dump.out.find("\"value\": \"100100\""), std::string::npos);
}

TEST(Corvexctl, InitReplacesLanguageFilesWithoutWritingThroughThem) {
    TempDir dir;
    fs::create_directories(dir.path / "config");
    const fs::path outside = dir.path / "outside.txt";
    std::ofstream(outside) << "not a language file";
    std::error_code linkError;
    // Lan.txt becomes a symbolic link to a file outside the config folder, and Lan_EN.txt an empty
    // file. init must replace the link with a real file, so outside.txt keeps its text.
    fs::create_symlink(outside, dir.path / "config" / "Lan.txt", linkError);
    if (linkError)
        GTEST_SKIP() << "this system makes no symbolic links: " << linkError.message();
    std::ofstream(dir.path / "config" / "Lan_EN.txt");
    auto init = Corvexctl("init " + dir.path.string());
    ASSERT_EQ(init.code, 0) << init.out;
    std::ifstream kept(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a language file");
    for (auto name : {"Lan.txt", "Lan_EN.txt"}) {
        const fs::path file = dir.path / "config" / name;
        EXPECT_FALSE(fs::is_symlink(file)) << name;
        // Each replaced file matches the size of the shipped asset of the same name, and no .tmp
        // is left behind.
        EXPECT_EQ(fs::file_size(file), fs::file_size(fs::path(CORVEX_ASSETS_DIR) / "lang" / name))
            << name;
        EXPECT_FALSE(fs::exists(file.string() + ".tmp")) << name;
    }
}

TEST(Corvexctl, DumpShowsDefaultSettingsAndNamesTheBadLine) {
    TempDir dir;
    ASSERT_EQ(Corvexctl("init " + dir.path.string()).code, 0);
    auto ini = dir.path / "config" / "config.ini";
    auto dump = Corvexctl("dump " + ini.string());
    ASSERT_EQ(dump.code, 0) << dump.out;
    EXPECT_NE(dump.out.find("\"value\": \"0x3311\""), std::string::npos);
    EXPECT_NE(dump.out.find("default0.psf"), std::string::npos);

    std::ofstream(ini, std::ios::binary | std::ios::app).write("X\0\n\0", 4);
    auto bad = Corvexctl("dump " + ini.string());
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.out.find("line 18"), std::string::npos) << bad.out;
}

TEST(Corvexctl, DumpRejectsADamagedFileWithoutWriting) {
    TempDir dir;
    ASSERT_EQ(Corvexctl("init " + dir.path.string()).code, 0);
    auto psf = dir.path / "config" / "default1.psf";
    // Halving the size cuts the profile partway through; dump exits 1, names the file and a line,
    // and the size check afterwards shows dump did not rewrite it.
    fs::resize_file(psf, fs::file_size(psf) / 2);
    auto before = fs::file_size(psf);
    auto dump = Corvexctl("dump " + psf.string());
    EXPECT_EQ(dump.code, 1);
    EXPECT_NE(dump.out.find("default1.psf"), std::string::npos);
    EXPECT_NE(dump.out.find("line "), std::string::npos) << dump.out;
    EXPECT_EQ(fs::file_size(psf), before);
}

TEST(Corvexctl, DumpReadsTheLanguageFiles) {
    TempDir dir;
    ASSERT_EQ(Corvexctl("init " + dir.path.string()).code, 0);
    const struct {
        const char* file;
        const char* expected;
    } cases[] = {
        {"LanSetting.ini", "\"language\": \"EN\""},
        {"Lan.txt", "\"0\": \"中文\""},
        {"Lan_EN.txt", "\"texts\""},
    };
    // Each language file is dumped on its own; Lan.txt's entry "0" must come back as decoded
    // Chinese text.
    for (const auto& c : cases) {
        auto dump = Corvexctl("dump " + (dir.path / "config" / c.file).string());
        EXPECT_EQ(dump.code, 0) << c.file << dump.out;
        EXPECT_NE(dump.out.find(c.expected), std::string::npos) << c.file << dump.out;
    }
}

TEST(Corvexctl, DumpNamesTheBadLineOfALanguageFile) {
    TempDir dir;
    ASSERT_EQ(Corvexctl("init " + dir.path.string()).code, 0);
    auto lan = dir.path / "config" / "Lan_EN.txt";
    // These 34 bytes are the mark, "[Setting]" LF, "1=A" LF and "B" LF, all in UTF-16LE; dump must
    // name the third line, "B".
    std::ofstream(lan, std::ios::binary | std::ios::trunc)
        .write("\xFF\xFE[\0S\0e\0t\0t\0i\0n\0g\0]\0\n\0"
               "1\0=\0A\0\n\0"
               "B\0\n\0",
               34);
    auto bad = Corvexctl("dump " + lan.string());
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.out.find("line 3"), std::string::npos) << bad.out;
}

TEST(Corvexctl, UsageErrorsExitTwo) {
    // No verb, a verb without a file, or an unknown extension is a usage error (2), while a
    // missing file with a known extension is a file error (1).
    EXPECT_EQ(Corvexctl("").code, 2);
    EXPECT_EQ(Corvexctl("dump").code, 2);
    EXPECT_EQ(Corvexctl("dump file.unknown").code, 2);
    EXPECT_EQ(Corvexctl("dump /nonexistent/x.mlf").code, 1);
}

} // namespace
