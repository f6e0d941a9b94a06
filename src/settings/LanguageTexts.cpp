/*
 * Loads numbered interface texts from a language file into a fixed array and picks the font from
 * the loaded text 0. ChangeLanguage reads the language code from LanSetting.ini and loads the
 * matching text file through LoadTextFile, which stores each line with Set. It then sets the font.
 */
#include "settings/LanguageTexts.h"

#include "settings/DataFolder.h"
#include "text/CStdioFileEx.h"
#include "text/TextFormat.h"

#include <filesystem>

namespace {

// Get returns a reference, so out-of-range numbers need an object that outlives the call.
const std::u16string kEmpty;

bool Reject(std::string* why, size_t line, const char* reason) {
    if (why)
        *why = "line " + std::to_string(line) + ": " + reason;
    return false;
}

} // namespace

const std::u16string& LanguageTexts::Get(size_t number) const {
    return number < kCount ? texts_[number] : kEmpty;
}

void LanguageTexts::Set(size_t number, std::u16string text) {
    if (number < kCount)
        texts_[number] = std::move(text);
}

std::u16string LanguageTexts::ReadLanguageCode(const std::filesystem::path& path) {
    CStdioFileEx file;
    std::u16string line;
    if (!file.OpenForRead(path, kMaxFileBytes) || !file.ReadString(line) ||
        line != u"[ChangeLanguage]" || !file.ReadString(line))
        return {};
    size_t eq = line.find(u'=');
    // An empty key or an empty value selects no code, and ChangeLanguage then falls back to
    // Lan.txt.
    if (eq == std::u16string::npos || eq == 0 || eq + 1 >= line.size())
        return {};
    return line.substr(eq + 1);
}

bool LanguageTexts::LoadTextFile(const std::filesystem::path& path, std::string* why) {
    CStdioFileEx file;
    std::u16string line;
    if (!file.OpenForRead(path, kMaxFileBytes))
        return Reject(why, 0, "cannot be opened");
    if (!file.ReadString(line) || line != u"[Setting]")
        return Reject(why, 1, "\"[Setting]\" expected");
    // Texts are not cleared first: numbers the file omits keep their earlier values, and a
    // repeated number keeps its last line.
    while (file.ReadString(line)) {
        size_t eq = line.find(u'=');
        if (eq == std::u16string::npos || eq == 0)
            return Reject(why, file.LineNumber(), "\"number=text\" expected");
        int64_t number = TextFormat::ParseDec(std::u16string_view(line).substr(0, eq));
        // Lines whose number parses negative are skipped without failing the load; numbers of 500
        // or more are dropped by Set.
        if (number >= 0)
            Set(static_cast<size_t>(number), line.substr(eq + 1));
    }
    return true;
}

bool LanguageTexts::ChangeLanguage(const std::u16string& dataFolder, float uiScale) {
    std::u16string code = ReadLanguageCode(DataFolder::ConfigFile(dataFolder, u"LanSetting.ini"));
    const char16_t* name = code == u"EN" ? u"Lan_EN.txt" : u"Lan.txt";
    if (!LoadTextFile(DataFolder::ConfigFile(dataFolder, name)))
        return false;
    // Text 0 decides the font; on a failed load the font is left unchanged. Example: uiScale 1.5
    // gives height 18 for the first face and 24 for Tahoma, truncated by the int cast.
    if (texts_[0] == u"中文")
        font_ = {u"宋体", 134, static_cast<int>(uiScale * 12)};
    else
        font_ = {u"Tahoma", 1, static_cast<int>(uiScale * 16)};
    return true;
}
