#include "Commands.h"
#include "Utf8.h"
#include "app/AppFolders.h"
#include "cli/CommandLine.h"
#include "settings/DataFolder.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileFiles.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"
#include "text/CStdioFileEx.h"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// The program's language files: beside the .exe in a Windows folder, in share/corvex when
// installed, else in the source tree.
fs::path LanguageSource() {
    return fs::path(ResolveProgramFolder(ExecutableFolder().u16string(),
                                         fs::path(CORVEX_ASSETS_DIR).u16string())) /
           "lang";
}

// Through a temporary file and a rename, so an interrupted init never leaves a cut file.
bool CopyLanguageFiles(const fs::path& config) {
    const fs::path source = LanguageSource();
    for (const char16_t* name : kLanguageFileNames) {
        const fs::path target = config / name;
        if (!CStdioFileEx::CopyFile(source / name, target, LanguageTexts::kMaxFileBytes)) {
            std::cerr << "corvexctl: cannot write " << PathToUtf8(target) << "\n";
            return false;
        }
        std::cout << PathToUtf8(target) << "\n";
    }
    return true;
}

} // namespace

int RunInit(const std::string& dir) {
    std::error_code ec;
    fs::path config = fs::absolute(PathFromUtf8(dir), ec) / "config";
    fs::create_directories(config, ec);
    if (ec) {
        std::cerr << "corvexctl: cannot create " << PathToUtf8(config) << ": " << ec.message()
                  << "\n";
        return kExitBadFile;
    }
    CStdioFileEx::RemoveLeftoverTemporaries(config);
    if (!CopyLanguageFiles(config))
        return kExitBadFile;

    // The same order as the program's first start: texts, then settings and profiles.
    auto folder = config.parent_path().u16string() + DataFolder::kSeparator;
    LanguageTexts texts;
    texts.ChangeLanguage(folder, 1.0f);
    SettingsStore store(folder);
    ProfileTable table;
    ProfileFiles profiles(table, store, texts);
    store.LoadSettings(profiles);

    std::cout << ToUtf8(store.SettingsPath()) << "\n";
    for (size_t i = 0; i < ProfileTable::kCount; ++i) {
        auto path = store.ProfileSlotPath(i);
        if (!fs::exists(fs::path(path))) {
            std::cerr << "corvexctl: profile file " << ToUtf8(path) << " was not written\n";
            return kExitBadFile;
        }
        std::cout << ToUtf8(path) << "\n";
    }
    return kExitOk;
}
