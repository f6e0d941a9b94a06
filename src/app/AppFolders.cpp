#include "app/AppFolders.h"

#include "platform/Platform.h"
#include "settings/DataFolder.h"
#include "settings/LanguageTexts.h"
#include "text/CStdioFileEx.h"
#include "text/DamagedCopies.h"

#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// An empty copy (a first start killed midway) or one that no longer reads to its end is no
// language file; it is replaced like a missing one.
bool Usable(const fs::path& file, std::u16string_view name) {
    std::error_code error;
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) == 0 || error)
        return false;
    if (name == kLanguageFileNames[0])
        return !LanguageTexts::ReadLanguageCode(file).empty();
    LanguageTexts scratch;
    return scratch.LoadTextFile(file);
}

} // namespace

AppFolders PrepareAppFolders(Platform& platform) {
    AppFolders folders{platform.ProgramFolder(), DataFolder::FromBase(platform.UserDataBase())};
    platform.EnsureFolder(folders.data);
    platform.EnsureFolder(folders.data + u"config" + DataFolder::kSeparator);
    return folders;
}

int SeedLanguageFiles(const AppFolders& folders) {
    const fs::path source = fs::path(folders.program) / u"lang";
    int copied = 0;
    for (const char16_t* name : kLanguageFileNames) {
        const fs::path target(DataFolder::ConfigFile(folders.data, name));
        if (Usable(target, name))
            continue;
        DamagedCopies::Keep(target);
        if (CStdioFileEx::CopyFile(source / name, target, LanguageTexts::kMaxFileBytes))
            ++copied;
    }
    return copied;
}

std::u16string ResolveProgramFolder(const std::u16string& executableFolder,
                                    const std::u16string& buildAssets) {
    fs::path bin(executableFolder);
    if (!bin.has_filename())
        bin = bin.parent_path();
    const fs::path installed = bin.parent_path() / "share" / "corvex";
    std::error_code error;
    // The Windows program folder is the .exe's own, skins beside it; an installed Linux program
    // finds them in share/corvex.
    fs::path chosen = fs::path(buildAssets);
    if (fs::is_directory(bin / "skins", error))
        chosen = bin;
    else if (fs::is_directory(installed / "skins", error))
        chosen = installed;
    std::u16string folder = chosen.lexically_normal().u16string();
    if (folder.empty() || folder.back() != DataFolder::kSeparator)
        folder.push_back(DataFolder::kSeparator);
    return folder;
}
