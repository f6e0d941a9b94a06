// config.ini: the pairs a file gives write back and read again to the same pairs, and a whole
// start over the file keeps every profile slot a file of its own in the config folder.
#include "FuzzSupport.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileFiles.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"
#include "text/CStdioFileEx.h"

#include <array>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Pairs = std::array<TextPair, SettingsStore::kPairCount>;

// Column 0 is taken as the key and column 1 as the value of each pair a fresh store holds.
Pairs Defaults(const SettingsStore& store) {
    Pairs pairs;
    for (size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = {store.GetSetting(i, 0), store.GetSetting(i, 1)};
    return pairs;
}

// Reading starts from the defaults, so pairs the file lacks keep their default; a file that does
// not read is not checked.
void CheckRoundTrip(const fs::path& file, const Pairs& defaults) {
    Pairs pairs = defaults;
    if (!SettingsStore::ReadPairs(file, pairs))
        return;
    // The pairs are written under a [Setting] header as key=value lines and read into an empty
    // array, which must come back pair for pair.
    std::vector<std::u16string> lines{u"[Setting]"};
    for (const auto& pair : pairs)
        lines.push_back(pair.key + u"=" + pair.value);
    const fs::path written = fuzz::Folder() / "written.ini";
    fuzz::Check(CStdioFileEx::WriteLines(written, lines), "pairs that were read can be written");
    Pairs again;
    fuzz::Check(SettingsStore::ReadPairs(written, again), "written pairs read again");
    for (size_t i = 0; i < pairs.size(); ++i)
        fuzz::Check(again[i].key == pairs[i].key && again[i].value == pairs[i].value,
                    "written pairs read again to the same pairs");
}

// Only the files a start may make stay, so every input meets the same folder.
void RemoveAllBut(const fs::path& config, const std::set<fs::path>& kept) {
    // Paths are gathered first and removed afterwards so the directory iterator is not walked
    // while entries vanish.
    std::vector<fs::path> extra;
    for (const auto& entry : fs::directory_iterator(config))
        if (!kept.count(entry.path().filename()))
            extra.push_back(entry.path());
    for (const auto& path : extra)
        fs::remove_all(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path config = fuzz::Folder() / "config";
    const std::u16string folder = fuzz::Folder().u16string() + u"/";
    static const LanguageTexts texts;
    // Being static, the defaults come from a store made on the first input only, before that
    // input's file is written.
    static const Pairs defaults = Defaults(SettingsStore(folder));
    const fs::path file = fuzz::WriteFile("config/config.ini", data, size);
    CheckRoundTrip(file, defaults);

    SettingsStore store(folder);
    ProfileTable table;
    ProfileFiles profiles(table, store, texts);
    store.LoadSettings(profiles);
    // Normalising both sides lets a slot path with dot segments still match the config folder.
    for (size_t i = 0; i < ProfileTable::kCount; ++i) {
        const fs::path slot = fs::path(store.ProfileSlotPath(i)).lexically_normal();
        fuzz::Check(slot.parent_path() == config.lexically_normal() && slot.extension() == ".psf",
                    "every slot is a profile file in the config folder");
    }
    // Only the config folder and the round trip's written.ini may sit in the scratch folder after
    // a start.
    for (const auto& entry : fs::directory_iterator(fuzz::Folder()))
        fuzz::Check(entry.path().filename() == "config" || entry.path().filename() == "written.ini",
                    "nothing is written outside the config folder");
    // Anything else a start wrote is removed, so the next input meets the same config folder.
    RemoveAllBut(config, {"config.ini", "default0.psf", "default1.psf", "default2.psf",
                          "default3.psf", "default4.psf"});
    return 0;
}
