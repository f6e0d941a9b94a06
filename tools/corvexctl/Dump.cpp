/*
 * Prints one data file as JSON indented by two spaces, choosing the reader by the file's name
 * first and then by its extension. Each reader loads the file into the program's own structures
 * and converts those to JSON, with byte arrays written through Hex. A failed load goes through
 * Fail, which prints the path, the line when one is known and the reason, and gives kExitBadFile.
 * An unknown extension gives kExitUsage instead.
 */
#include "Commands.h"
#include "JsonText.h"
#include "macro/MacroExchange.h"
#include "macro/MacroLibraryFile.h"
#include "macro/MacroLibraryTree.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileSettings.h"
#include "settings/SettingsStore.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json MacroJson(const MacroRecord& m) {
    json actions = json::array();
    // Only the first ValidActionCount actions are listed, while "actionCount" reports ActionCount.
    // The two numbers can therefore differ.
    for (uint32_t i = 0; i < m.ValidActionCount(); ++i)
        actions.push_back(Hex(m.GetAction(i).bytes));
    // Brace-initialised as a JSON object, so the keys come out in the library's own key order, not
    // in this order.
    return {{"name", ToUtf8(m.Name())},
            {"macroKeyIndex", m.MacroKeyIndex},
            {"actionCount", m.ActionCount()},
            {"loopType", m.MacroKeyLoopType},
            {"loopNum", m.MacroKeyLoopNum},
            {"commandActionNum", m.MacroCommandActionNum},
            {"actions", actions}};
}

json ProfileJson(const ProfileSettings& p) {
    json pairs = json::array();
    for (const auto& pair : p.SettingPairs)
        pairs.push_back({{"key", ToUtf8(pair.key)}, {"value", ToUtf8(pair.value)}});
    json keys = json::array();
    for (const auto& k : p.Keys)
        keys.push_back({{"name", ToUtf8(k.Name)},
                        {"url", ToUtf8(k.URL)},
                        {"value", Hex(k.Value.bytes)},
                        {"macroKeyIndex", k.MacroKeyIndex},
                        {"macro", MacroJson(k.Macro)}});
    json colours = json::array();
    for (auto c : p.DPILevelIndication)
        colours.push_back(c);
    return {
        {"settingPairs", pairs},
        {"dpiOffOnFlag", p.DPIOffOnFlagValue},
        {"xySettingX", p.XYSettingX},
        {"xySettingY", p.XYSettingY},
        {"currentDpiLevel", p.CurrentDPILevelValue},
        {"dpiLevelColours", colours},
        {"angleSnap", p.AngleSnapValue},
        {"liftDetection", p.LiftDetectionValue},
        {"pollingRateName", ToUtf8(p.PollingRateName)},
        {"pollingRateValue", Hex(p.PollingRateValue)},
        {"lighting1", {{"name", ToUtf8(p.Lighting1.Name)}, {"mode", Hex(p.Lighting1.ModeValue)}}},
        {"lighting2", {{"name", ToUtf8(p.Lighting2.Name)}, {"mode", Hex(p.Lighting2.ModeValue)}}},
        {"keys", keys}};
}

// Recurses through the tree. Each folder's children are listed through parent.Child(i), and a
// parent with no child list gives an empty array.
json ListJson(const MacroLibraryTree& tree, const MacroLocation& parent) {
    json items = json::array();
    const SiblingList* list = tree.ChildList(parent);
    if (!list)
        return items;
    // Scans every slot of a sibling list. Free slots are skipped, but each kept item keeps its
    // slot number as "index", so gaps stay visible.
    for (int32_t i = 0; i < MacroLocation::kListSize; ++i) {
        const LibraryItem& item = (*list)[i];
        if (item.IsFree())
            continue;
        json j = {{"index", i}, {"name", ToUtf8(item.name)}, {"folder", item.IsFolderItem()}};
        // A non-folder item with no macro gets neither "children" nor "macro".
        if (item.IsFolderItem())
            j["children"] = ListJson(tree, parent.Child(i));
        else if (item.macro)
            j["macro"] = MacroJson(*item.macro);
        items.push_back(j);
    }
    return items;
}

int Fail(const fs::path& path, const LoadError& error) {
    std::cerr << "corvexctl: " << PathToUtf8(path);
    // A line of 0 means no line is known, and it is left out.
    if (error.line > 0)
        std::cerr << ": line " << error.line;
    // An empty reason is replaced by a fixed text, so the message never ends in a bare colon.
    std::cerr << ": " << (error.reason.empty() ? "cannot be read" : error.reason) << "\n";
    return kExitBadFile;
}

int DumpProfile(const fs::path& path) {
    ProfileSettings profile;
    int line = 0;
    if (!ProfileFile::Read(profile, path, &line))
        return Fail(path, {line, "not a readable profile file (180 lines expected)"});
    std::cout << ProfileJson(profile).dump(2) << "\n";
    return kExitOk;
}

int DumpSettings(const fs::path& path) {
    // A fixed array of kPairCount pairs, all printed, including ones the file left empty.
    std::array<TextPair, SettingsStore::kPairCount> pairs;
    std::string why;
    if (!SettingsStore::ReadPairs(path, pairs, &why))
        return Fail(path, {0, why});
    json j = json::array();
    for (const auto& pair : pairs)
        j.push_back({{"key", ToUtf8(pair.key)}, {"value", ToUtf8(pair.value)}});
    std::cout << json{{"settings", j}}.dump(2) << "\n";
    return kExitOk;
}

int DumpLibrary(const fs::path& path) {
    MacroLibraryTree tree;
    LoadError error;
    if (!LoadLibraryFile(path, tree, nullptr, &error))
        return Fail(path, error);
    std::cout << json{{"nextMacroIndex", tree.NextMacroIndex},
                      {"items", ListJson(tree, MacroLocation::None())}}
                     .dump(2)
              << "\n";
    return kExitOk;
}

int DumpExport(const fs::path& path, bool group) {
    MacroLibraryTree tree;
    SelectedLocation selected = MacroLocation::None();
    LoadError error;
    // .mbf files go through ImportGroup and .mkf files through ImportMacro, each into an empty
    // tree at the top level.
    auto result = group ? ImportGroup(tree, selected, path, &error)
                        : ImportMacro(tree, selected, path, &error);
    // Any line or reason left in `error` counts as a failure even when the result is Imported.
    if (result != ImportResult::Imported || error.line != 0 || !error.reason.empty())
        return Fail(path, error);
    std::cout << json{{"items", ListJson(tree, MacroLocation::None())}}.dump(2) << "\n";
    return kExitOk;
}

int DumpLanguageTexts(const fs::path& path) {
    LanguageTexts texts;
    std::string why;
    if (!texts.LoadTextFile(path, &why))
        return Fail(path, {0, why});
    json j = json::object();
    // Only non-empty texts are printed, keyed by their index as a decimal string, for example "5".
    for (size_t i = 0; i < LanguageTexts::kCount; ++i)
        if (!texts.Get(i).empty())
            j[std::to_string(i)] = ToUtf8(texts.Get(i));
    std::cout << json{{"texts", j}}.dump(2) << "\n";
    return kExitOk;
}

int DumpLanguageSetting(const fs::path& path) {
    std::u16string code = LanguageTexts::ReadLanguageCode(path);
    // An empty code is how a failed read shows here.
    if (code.empty())
        return Fail(path, {0, "\"[ChangeLanguage]\" and a language line expected"});
    std::cout << json{{"language", ToUtf8(code)}}.dump(2) << "\n";
    return kExitOk;
}

// The language setting shares its extension with the settings file, so it goes by name.
const std::map<std::string, std::function<int(const fs::path&)>> kDumpersByName = {
    {"LanSetting.ini", DumpLanguageSetting},
};

// Keys are matched exactly, including the dot and the letter case, so ".INI" counts as unknown.
const std::map<std::string, std::function<int(const fs::path&)>> kDumpers = {
    {".ini", DumpSettings},
    {".txt", DumpLanguageTexts},
    {".psf", DumpProfile},
    {".mlf", DumpLibrary},
    {".mkf",
     [](const fs::path& p) {
         return DumpExport(p, false);
     }},
    {".mbf",
     [](const fs::path& p) {
         return DumpExport(p, true);
     }},
};

} // namespace

int RunDump(const std::string& file) {
    const fs::path path = PathFromUtf8(file);
    // Checked first, so a file named LanSetting.ini is not read as a settings file through ".ini".
    // Any other .ini falls through to DumpSettings.
    if (auto named = kDumpersByName.find(PathToUtf8(path.filename()));
        named != kDumpersByName.end())
        return named->second(path);
    // A name without an extension gives an empty key, which falls into the unknown-kind error.
    auto it = kDumpers.find(PathToUtf8(path.extension()));
    if (it == kDumpers.end()) {
        std::cerr << "corvexctl: unknown file kind " << PathToUtf8(path.extension())
                  << " (expected .ini, .txt, .psf, .mlf, .mkf or .mbf)\n";
        return kExitUsage;
    }
    return it->second(path);
}
