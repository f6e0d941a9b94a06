/*
 * Keeps the sixteen key/value pairs of config.ini in memory and drives start-up loading of the
 * profiles. The pairs are read and written by position under a "[Setting]" header. Slot paths are
 * then forced into the config folder before any profile file is touched. The sensor model the
 * profiles were made for is stored as the bitwise complement of "PreST", and LoadSettings compares
 * it with "Sensor" to decide whether every profile's DPI block must be reset and saved.
 */
#include "settings/SettingsStore.h"

#include "settings/DataFolder.h"
#include "settings/ProfileFiles.h"
#include "settings/ProfileTable.h"
#include "text/CStdioFileEx.h"
#include "text/DamagedCopies.h"
#include "text/TextFormat.h"

#include <algorithm>
#include <filesystem>

namespace {

// Slot paths (pairs 11-15) are built from the data folder.
const TextPair kDefaults[SettingsStore::kPairCount] = {
    {u"Sensor", u"0x3311"},      {u"PreST", u"0xCCEE"},       {u"Mac_ID", u"0xFFFFFFFF"},
    {u"DataChange", u"0x1234"},  {u"CurrentProfile", u"0"},   {u"ProfileShowCount", u"3"},
    {u"ProfileShowList0", u"0"}, {u"ProfileShowList1", u"1"}, {u"ProfileShowList2", u"2"},
    {u"ProfileShowList3", u"3"}, {u"ProfileShowList4", u"4"}, {u"ProfileSlot0URL", u""},
    {u"ProfileSlot1URL", u""},   {u"ProfileSlot2URL", u""},   {u"ProfileSlot3URL", u""},
    {u"ProfileSlot4URL", u""},
};

// These are positions in kDefaults; the file is read by position, so they must follow its order.
constexpr size_t kSensor = 0;
constexpr size_t kPreST = 1;
constexpr size_t kCurrentProfile = 4;
constexpr size_t kShowCount = 5;
constexpr size_t kShowList = 6;

namespace fs = std::filesystem;

// Text the file system can take as a path: UTF-16 without a lone surrogate.
bool IsPathText(const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
        const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
        // A high surrogate followed by a low one is a valid pair, and both units are skipped. For
        // example, 0xD83D 0xDE00 passes, while 0xDC00 alone or 0xD800 at the end fails.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
        else if (high || low)
            return false;
    }
    return true;
}

} // namespace

SettingsStore::SettingsStore(std::u16string dataFolder) : data_folder_(std::move(dataFolder)) {
    SetDefaults();
}

std::u16string SettingsStore::SettingsPath() const {
    return DataFolder::ConfigFile(data_folder_, u"config.ini");
}

void SettingsStore::SetDefaults() {
    std::copy(std::begin(kDefaults), std::end(kDefaults), pairs_.begin());
    for (size_t i = 0; i < ProfileTable::kCount; ++i)
        pairs_[kSlotUrlPair + i].value = DefaultSlotPath(i);
}

bool SettingsStore::ReadFile() {
    // Reads straight into pairs_, so a failed read can leave some pairs changed; LoadSettings
    // restores the defaults in that case.
    return ReadPairs(std::filesystem::path(SettingsPath()), pairs_);
}

bool SettingsStore::ReadPairs(const std::filesystem::path& path,
                              std::array<TextPair, kPairCount>& pairs, std::string* why) {
    auto fail = [why](std::string reason) {
        if (why)
            *why = std::move(reason);
        return false;
    };
    CStdioFileEx file;
    std::u16string line;
    if (!file.OpenForRead(path, kMaxFileBytes))
        return fail("cannot be opened");
    if (!file.ReadString(line) || line != u"[Setting]")
        return fail("line 1: not \"[Setting]\"");
    // Each pair line is split at its first '=', so "a=b=c" gives key "a" and value "b=c". The loop
    // also ends at an empty line, because ReadString returns false for one. Pairs not reached keep
    // their previous values, so a short file is accepted.
    for (size_t n = 0; file.ReadString(line); ++n) {
        auto where = "line " + std::to_string(file.LineNumber()) + ": ";
        if (n >= kPairCount)
            return fail(where + "more than 16 values");
        size_t eq = line.find(u'=');
        if (eq == std::u16string::npos || eq == 0 || eq + 1 == line.size())
            return fail(where + "not key=value with both parts present");
        pairs[n] = {line.substr(0, eq), line.substr(eq + 1)};
    }
    return true;
}

bool SettingsStore::WriteFile() const {
    CStdioFileEx file;
    if (!file.OpenForWrite(std::filesystem::path(SettingsPath())))
        return false;
    file.WriteString(u"[Setting]");
    for (const auto& pair : pairs_)
        file.WriteString(pair.key + u"=" + pair.value);
    // CStdioFileEx writes to a temporary file and renames it over the target only in Close, so
    // Close's result decides success.
    return file.Close();
}

// The program rewrites every slot file, so a slot path could make it overwrite any file: each
// slot takes a file of its own in the config folder, named "*.psf", or falls back to its
// default.
void SettingsStore::KeepSlotsInConfig() {
    const fs::path config = (fs::path(data_folder_) / "config").lexically_normal();
    auto where = [this](size_t slot) {
        const std::u16string& value = pairs_[kSlotUrlPair + slot].value;
        // Text with a lone surrogate gives an empty path, whose parent never matches, so that slot
        // falls back.
        return IsPathText(value) ? fs::path(value).lexically_normal() : fs::path();
    };
    auto ownFile = [&](size_t slot) {
        const fs::path path = where(slot);
        // The parent must be the config folder itself. A file in a subfolder fails, and so does a
        // path through config/.. that normalizes outside it.
        if (path.parent_path() != config || path.extension() != ".psf")
            return false;
        // Two slots naming the same file both fail, so both fall back.
        for (size_t other = 0; other < ProfileTable::kCount; ++other)
            if (other != slot && where(other) == path)
                return false;
        return true;
    };
    // A default may meet another slot's path, so this goes on until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < ProfileTable::kCount; ++i) {
            std::u16string& value = pairs_[kSlotUrlPair + i].value;
            const std::u16string fallback = DefaultSlotPath(i);
            // A value equal to its default is kept without checks. Each change sets a slot to its
            // default, which is never changed again, so the loop ends after at most one change per
            // slot.
            if (value != fallback && !ownFile(i)) {
                value = fallback;
                changed = true;
            }
        }
    }
}

std::u16string SettingsStore::DefaultSlotPath(size_t slot) const {
    return DataFolder::ConfigFile(
        data_folder_, u"default" + TextFormat::Dec(static_cast<int64_t>(slot)) + u".psf");
}

bool SettingsStore::LoadSettings(ProfileFiles& profiles) {
    bool accepted = ReadFile();
    // The profiles do not depend on this file: only the settings fall back, and the damaged
    // file is kept for the user.
    if (!accepted) {
        // The damaged file is kept before WriteFile replaces it with the defaults; the write
        // result is not checked.
        DamagedCopies::Keep(fs::path(SettingsPath()));
        SetDefaults();
        WriteFile();
    }
    // Runs after either branch, so slot paths are checked whether they came from the file or from
    // the defaults.
    KeepSlotsInConfig();
    // The sensor is known before any profile is reset, so reset profiles get its DPI steps.
    sensor_model_ = static_cast<uint16_t>(TextFormat::ParseHexSetting(pairs_[kSensor].value));
    for (size_t i = 0; i < ProfileTable::kCount; ++i)
        profiles.ReadProfileFile(i, fs::path(ProfileSlotPath(i)));
    // With the default pairs, "PreST" 0xCCEE complements to 0x3311, which equals "Sensor", so no
    // reset happens.
    if (ProfilesSensorModel() != sensor_model_) {
        SetPreST(static_cast<uint16_t>(~sensor_model_));
        // Nothing has chosen a profile yet at start-up.
        SaveSettings(0);
        // ResetDpi also restores each profile's level colours, current level, angle snap and lift
        // detection, not only the steps.
        profiles.ResetAllDpi();
        profiles.SaveAllProfiles();
    }
    return accepted;
}

bool SettingsStore::SaveSettings(unsigned currentProfile) {
    SetCurrentProfile(currentProfile);
    return WriteFile();
}

std::u16string SettingsStore::GetSetting(size_t index, int part) const {
    if (index >= kPairCount)
        return {};
    return part == 0 ? pairs_[index].key : pairs_[index].value;
}

std::u16string SettingsStore::ProfileSlotPath(size_t profile) const {
    return pairs_[kSlotUrlPair + ProfileTable::Clamp(profile)].value;
}

uint16_t SettingsStore::ProfilesSensorModel() const {
    return static_cast<uint16_t>(~TextFormat::ParseHexSetting(pairs_[kPreST].value));
}

void SettingsStore::SetSensor(uint16_t model) {
    // Sensor and its pair change together, but PreST is left as is, so a saved change of sensor
    // makes the next LoadSettings reset the DPI blocks.
    sensor_model_ = model;
    pairs_[kSensor].value = TextFormat::HexSetting(model);
}

void SettingsStore::SetPreST(uint16_t value) {
    pairs_[kPreST].value = TextFormat::HexSetting(value);
}

unsigned SettingsStore::ProfileIndexAt(size_t pair) const {
    // With five profiles, a stored "7" gives 4 and "-2" gives 0.
    int64_t value = TextFormat::ParseDec(pairs_[pair].value);
    return static_cast<unsigned>(std::clamp<int64_t>(value, 0, ProfileTable::kCount - 1));
}

void SettingsStore::SetNumber(size_t pair, int64_t value) {
    pairs_[pair].value = TextFormat::Dec(value);
}

unsigned SettingsStore::GetCurrentProfile() const {
    return ProfileIndexAt(kCurrentProfile);
}

void SettingsStore::SetCurrentProfile(unsigned index) {
    SetNumber(kCurrentProfile, index);
}

unsigned SettingsStore::GetProfileShowCount() const {
    int64_t value = TextFormat::ParseDec(pairs_[kShowCount].value);
    // Unlike the indices, the count may equal the number of profiles (e.g. 5) or be 0.
    return static_cast<unsigned>(std::clamp<int64_t>(value, 0, ProfileTable::kCount));
}

void SettingsStore::SetProfileShowCount(unsigned count) {
    SetNumber(kShowCount, count);
}

unsigned SettingsStore::GetProfileShowList(size_t position) const {
    return ProfileIndexAt(kShowList + ProfileTable::Clamp(position));
}

void SettingsStore::SetProfileShowList(size_t position, unsigned index) {
    // Out-of-range positions are ignored here, while GetProfileShowList clamps them.
    if (position < ProfileTable::kCount)
        SetNumber(kShowList + position, index);
}
