/*
 * Helpers for settings tests. TempDataFolder gives each test an empty data folder with a "config"
 * sub-folder and deletes it on destruction. ProfileWorld builds the settings objects over that
 * folder. ReadBytes, ReadLines and WriteLines read back or prepare the files those objects use.
 */
#pragma once

#include "settings/DataFolder.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileFiles.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"
#include "text/CStdioFileEx.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace settings_test {

namespace fs = std::filesystem;

// A fresh data folder with its "config" sub-folder, removed afterwards.
struct TempDataFolder {
    fs::path root;
    std::u16string folder;

    TempDataFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised test names contain '/', which would otherwise split the folder name into
        // nested directories, so each '/' becomes '_'.
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        root = fs::temp_directory_path() / ("corvex-settings-" + name);
        // Clearing first means a test never starts with files left at this path by a run that
        // ended before the destructor.
        fs::remove_all(root);
        fs::create_directories(root / "config");
        folder = root.u16string() + DataFolder::kSeparator;
    }
    ~TempDataFolder() { fs::remove_all(root); }

    fs::path Config(const std::u16string& name) const {
        return fs::path(DataFolder::ConfigFile(folder, name));
    }
};

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::u16string> ReadLines(const fs::path& p) {
    CStdioFileEx f;
    std::vector<std::u16string> lines;
    // A file that cannot be opened within ProfileFile::kMaxFileBytes gives an empty list, the same
    // as an empty file.
    if (!f.OpenForRead(p, ProfileFile::kMaxFileBytes))
        return lines;
    std::u16string line;
    while (f.ReadString(line))
        lines.push_back(line);
    return lines;
}

inline void WriteLines(const fs::path& p, const std::vector<std::u16string>& lines) {
    // ASSERT_TRUE needs a function returning void. A failure returns from this helper only, and
    // the calling test goes on.
    ASSERT_TRUE(CStdioFileEx::WriteLines(p, lines));
}

// The process-wide settings objects over a fresh data folder, as the program builds them.
struct ProfileWorld {
    TempDataFolder data;
    LanguageTexts texts;
    ProfileTable table;
    // Members are built in declaration order, so data.folder exists before settings takes it, and
    // table, settings and texts exist before files refers to them.
    SettingsStore settings{data.folder};
    ProfileFiles files{table, settings, texts};
};

} // namespace settings_test
