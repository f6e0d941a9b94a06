/*
 * Tests loading and saving of the settings file config.ini and of the five profile files beside
 * it. The settings file is a [Setting] header followed by sixteen key=value pairs, read by
 * position. A load that rejects the file falls back to defaults, rewrites the file and reports
 * false; profile files that are missing or damaged are reset and written anew. Further tests check
 * that on load the stored sensor is compared with the sensor the profiles were made for. They also
 * check that slot paths stay inside the config folder, and that damaged files are kept as copies
 * before being replaced.
 */
#include "SettingsTestSupport.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileFiles.h"
#include "settings/SettingsStore.h"
#include "text/DamagedCopies.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace settings_test;

struct SettingsStoreTest : ::testing::Test, ProfileWorld {
    // Paths of the settings file and of profile slot i's default file, both in the config folder.
    fs::path Ini() const { return data.Config(u"config.ini"); }
    fs::path Slot(int i) const {
        return data.Config(u"default" + std::u16string(1, char16_t(u'0' + i)) + u".psf");
    }
    // The file a fresh store writes: the header, then one key=value line per pair in pair order.
    std::vector<std::u16string> DefaultLines() const {
        std::vector<std::u16string> lines = {u"[Setting]"};
        for (size_t i = 0; i < SettingsStore::kPairCount; ++i)
            lines.push_back(settings.GetSetting(i, 0) + u"=" + settings.GetSetting(i, 1));
        return lines;
    }
};

TEST_F(SettingsStoreTest, DefaultsAreTheStoredKeysAndValues) {
    // By index, pair 4 is CurrentProfile, pair 5 ProfileShowCount, pairs 6 to 10 the show list and
    // pairs 11 to 15 the slot paths; pair 13 is therefore slot 2's path.
    EXPECT_EQ(settings.GetSetting(0, 0), u"Sensor");
    EXPECT_EQ(settings.GetSetting(0, 1), u"0x3311");
    EXPECT_EQ(settings.GetSetting(1, 1), u"0xCCEE");
    EXPECT_EQ(settings.GetSetting(2, 1), u"0xFFFFFFFF");
    EXPECT_EQ(settings.GetSetting(10, 0), u"ProfileShowList4");
    EXPECT_EQ(settings.GetSetting(13, 1), Slot(2).u16string());
    // Index 16 is past the sixteen pairs and gives an empty key and value.
    EXPECT_EQ(settings.GetSetting(16, 0), u"");
    EXPECT_EQ(settings.GetSetting(16, 1), u"");
}

TEST_F(SettingsStoreTest, MissingFileGivesDefaultsAndWritesSixFiles) {
    EXPECT_FALSE(settings.LoadSettings(files));
    EXPECT_EQ(ReadLines(Ini()), DefaultLines());
    EXPECT_EQ(ReadLines(Ini())[1], u"Sensor=0x3311");
    // Each profile file written has 180 lines.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ReadLines(Slot(i)).size(), 180u) << i;
    EXPECT_EQ(settings.SensorModel(), 0x3311);
    // The profiles' X and Y resolution steps are set to the reset steps of the default sensor.
    EXPECT_EQ(table[0].XYSettingX, *FindDpiResetSteps(0x3311));
    EXPECT_EQ(table[4].XYSettingY, *FindDpiResetSteps(0x3311));
    // No temporary file is left beside the settings file after writing.
    EXPECT_FALSE(fs::exists(Ini().u16string() + u".tmp"));
}

struct BadLine {
    const char* what;
    std::vector<std::u16string> lines;
};

class MalformedSettings : public SettingsStoreTest,
                          public ::testing::WithParamInterface<BadLine> {};

// A file with any bad line is dropped as a whole: the default count 3 of pair 5 comes back, and
// the short slot 1 file ends up as a full 180-line profile.
TEST_P(MalformedSettings, WholeFileFallsBackToDefaults) {
    WriteLines(Ini(), GetParam().lines);
    WriteLines(Slot(1), {u"[Setting]", u"ProfileName=Mine"});
    EXPECT_FALSE(settings.LoadSettings(files));
    EXPECT_EQ(settings.GetSetting(5, 1), u"3");
    EXPECT_EQ(settings.GetSetting(0, 0), u"Sensor");
    EXPECT_EQ(ReadLines(Ini()), DefaultLines());
    EXPECT_EQ(ReadLines(Slot(1)).size(), 180u);
}

std::vector<std::u16string> SeventeenLines() {
    std::vector<std::u16string> lines = {u"[Setting]"};
    for (int i = 0; i < 17; ++i)
        lines.push_back(u"K=1");
    return lines;
}

// Header matching is case-sensitive, and seventeen pairs are one more than the file holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSettings,
    ::testing::Values(BadLine{"empty_value", {u"[Setting]", u"Sensor=0x3104", u"PreST="}},
                      BadLine{"equals_first", {u"[Setting]", u"Sensor=0x3104", u"=3"}},
                      BadLine{"no_equals", {u"[Setting]", u"Sensor"}},
                      BadLine{"header_case", {u"[setting]", u"Sensor=0x3104"}},
                      BadLine{"no_header", {u"Sensor=0x3104"}},
                      BadLine{"seventeen_lines", SeventeenLines()}),
    [](const auto& info) {
        return std::string(info.param.what);
    });

// A header with no pairs is accepted, and every pair keeps its default.
TEST_F(SettingsStoreTest, HeaderOnlyIsAcceptedAndLeavesPairs) {
    WriteLines(Ini(), {u"[Setting]"});
    EXPECT_TRUE(settings.LoadSettings(files));
    EXPECT_EQ(settings.GetSetting(0, 1), u"0x3311");
    // Every profile file was missing: each was reset and written.
    EXPECT_EQ(ReadLines(Slot(3)).size(), 180u);
}

// Reading stops at the blank line. The pairs before it are taken, with Mac_ID kept as the text
// "0x1". ProfileShowList0=4 after the blank line is ignored, and the show count keeps its default
// 3.
TEST_F(SettingsStoreTest, BlankLineEndsReadingAndIsAccepted) {
    WriteLines(Ini(), {u"[Setting]", u"Sensor=0x3311", u"PreST=0xCCEE", u"Mac_ID=0x1",
                       u"DataChange=0x1234", u"CurrentProfile=2", u"", u"ProfileShowList0=4"});
    EXPECT_TRUE(settings.LoadSettings(files));
    EXPECT_EQ(settings.GetCurrentProfile(), 2u);
    EXPECT_EQ(settings.GetSetting(2, 1), u"0x1");
    EXPECT_EQ(settings.GetProfileShowCount(), 3u);
    EXPECT_EQ(settings.GetProfileShowList(0), 0u);
}

TEST_F(SettingsStoreTest, TrailingLineFeedAfterSixteenPairsIsAccepted) {
    std::vector<std::u16string> lines = DefaultLines();
    lines[6] = u"ProfileShowCount=5";
    WriteLines(Ini(), lines);
    // The file is two-byte little-endian text, so the extra line feed is the bytes "\n\0" placed
    // after the sixteenth pair.
    std::string bytes = ReadBytes(Ini()) + std::string("\n\0", 2);
    std::ofstream(Ini(), std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_TRUE(settings.LoadSettings(files));
    EXPECT_EQ(settings.GetProfileShowCount(), 5u);
}

TEST_F(SettingsStoreTest, KeysAreTakenByPosition) {
    // The key name of a line is not checked: "Whatever" in the first position is read as the
    // sensor and written back under that name.
    WriteLines(Ini(), {u"[Setting]", u"Whatever=0x3104"});
    EXPECT_TRUE(settings.LoadSettings(files));
    EXPECT_EQ(settings.SensorModel(), 0x3104);
    // The sensor differs from the one the profiles were made for, so the file was rewritten.
    std::vector<std::u16string> lines = ReadLines(Ini());
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[1], u"Whatever=0x3104");
    // PreST holds the bitwise complement of the sensor the profiles were made for: 0x3104 gives
    // 0xCEFB, and the default 0xCCEE is the complement of 0x3311.
    EXPECT_EQ(lines[2], u"PreST=0xCEFB");
}

TEST_F(SettingsStoreTest, SensorChangeResetsDpiOfAllProfilesAndCurrentProfile) {
    ASSERT_FALSE(settings.LoadSettings(files));
    for (int i = 0; i < 5; ++i) {
        table[i].XYSettingX.fill(0x99);
        table[i].SettingPairs[0].value = u"kept";
    }
    files.SaveAllProfiles();
    // Only the sensor changes; PreST still names the old one, so the next load finds the two
    // differ.
    settings.SetSensor(0x3360);
    settings.SaveSettings(3);

    ProfileTable fresh;
    SettingsStore reloaded(data.folder);
    ProfileFiles freshFiles(fresh, reloaded, texts);
    // On reload, every profile's X resolution steps are reset for the new sensor and saved while
    // other profile values stay. The current profile, saved as 3, becomes 0.
    EXPECT_TRUE(reloaded.LoadSettings(freshFiles));
    EXPECT_EQ(reloaded.ProfilesSensorModel(), 0x3360);
    EXPECT_EQ(reloaded.GetCurrentProfile(), 0u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fresh[i].XYSettingX, *FindDpiResetSteps(0x3360)) << i;
        EXPECT_EQ(fresh[i].GetPair(0, 1), u"kept");
        EXPECT_EQ(ReadLines(Slot(i))[25], u"\tXYSetting1ValueX=0003");
    }
    EXPECT_EQ(ReadLines(Ini())[5], u"CurrentProfile=0");
}

TEST_F(SettingsStoreTest, UnchangedSensorKeepsProfilesAndCurrentProfile) {
    ASSERT_FALSE(settings.LoadSettings(files));
    // Profile 1's altered steps survive the reload because the sensor matches.
    table[1].XYSettingX.fill(0x99);
    files.SaveAllProfiles();
    settings.SaveSettings(3);

    ProfileTable fresh;
    SettingsStore reloaded(data.folder);
    ProfileFiles freshFiles(fresh, reloaded, texts);
    EXPECT_TRUE(reloaded.LoadSettings(freshFiles));
    EXPECT_EQ(reloaded.GetCurrentProfile(), 3u);
    EXPECT_EQ(fresh[1].XYSettingX[0], 0x99);
}

TEST_F(SettingsStoreTest, HexValuesAreFourWideSpacePadded) {
    // Hex values are written four places wide and padded with spaces, so 0x123 reads "0x 123".
    settings.SetPreST(0x123);
    EXPECT_EQ(settings.GetSetting(1, 1), u"0x 123");
    settings.SetSensor(0xCCEE);
    EXPECT_EQ(settings.GetSetting(0, 1), u"0xCCEE");
    EXPECT_EQ(settings.SensorModel(), 0xCCEE);
    settings.SetPreST(0x3104);
    EXPECT_EQ(settings.ProfilesSensorModel(), static_cast<uint16_t>(~0x3104));
}

TEST_F(SettingsStoreTest, ProfileIndicesAreClampedToTheTable) {
    // The text keeps 9 as set, but the getter clamps it to the last profile, 4.
    settings.SetCurrentProfile(9);
    EXPECT_EQ(settings.GetSetting(4, 1), u"9");
    EXPECT_EQ(settings.GetCurrentProfile(), 4u);
    settings.SetProfileShowList(2, 1);
    EXPECT_EQ(settings.GetProfileShowList(2), 1u);
    // Index 5 is past the five show list entries; the key of the next pair, ProfileSlot0URL, stays
    // as it was.
    settings.SetProfileShowList(5, 3);
    EXPECT_EQ(settings.GetSetting(11, 0), u"ProfileSlot0URL");
    settings.SetProfileShowCount(4);
    EXPECT_EQ(settings.GetProfileShowCount(), 4u);
}

TEST_F(SettingsStoreTest, SaveWritesCurrentProfileAndReportsFailure) {
    EXPECT_TRUE(settings.SaveSettings(2));
    EXPECT_EQ(ReadLines(Ini())[5], u"CurrentProfile=2");
    // With the config folder gone the save returns false, yet the store already holds the new
    // current profile 1.
    fs::remove_all(data.root / "config");
    EXPECT_FALSE(settings.SaveSettings(1));
    EXPECT_EQ(settings.GetCurrentProfile(), 1u);
}

TEST_F(SettingsStoreTest, ReadOnlySettingsFileIsRead) {
    WriteLines(Ini(), {u"[Setting]", u"Sensor=0x3311", u"PreST=0xCCEE", u"Mac_ID=0x7"});
    // Only the owner read bit is left; full owner rights are restored afterwards so the folder can
    // be removed.
    fs::permissions(Ini(), fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_TRUE(settings.LoadSettings(files));
    EXPECT_EQ(settings.GetSetting(2, 1), u"0x7");
    fs::permissions(Ini(), fs::perms::owner_all, fs::perm_options::replace);
}

// The five profiles of a user, each named after its index, with the settings file beside them.
struct UserData : SettingsStoreTest {
    // Starts from a first run that wrote the defaults. It names the five profiles Mine0 to Mine4,
    // saves them, and saves the settings with current profile 3.
    void SetUp() override {
        ASSERT_FALSE(settings.LoadSettings(files));
        for (int i = 0; i < 5; ++i)
            table[i].SettingPairs[0].value = u"Mine" + std::u16string(1, char16_t(u'0' + i));
        files.SaveAllProfiles();
        settings.SaveSettings(3);
    }
    // A fresh start over the same folder.
    std::unique_ptr<SettingsStore> Reload(ProfileTable& fresh) {
        // The store is returned so the test can read what it loaded, and the result of
        // LoadSettings is kept in reloadAccepted.
        auto store = std::make_unique<SettingsStore>(data.folder);
        ProfileFiles freshFiles(fresh, *store, texts);
        reloadAccepted = store->LoadSettings(freshFiles);
        return store;
    }
    void ExpectMyProfiles(const ProfileTable& fresh) const {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(fresh[i].GetPair(0, 1), u"Mine" + std::u16string(1, char16_t(u'0' + i))) << i;
    }
    bool reloadAccepted = false;
};

struct SlotCase {
    const char* what;
    std::string value; // below the data folder, or as it stands when it starts with "!"
};

class HostileSlotPath : public UserData, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(HostileSlotPath, FallsBackToTheDefaultSlotAndLeavesTheFileAlone) {
    const std::string& value = GetParam().value;
    // A value starting with "!" is used as written, here as a relative path; the other values are
    // placed below the data root.
    const fs::path target = value[0] == '!' ? fs::path(value.substr(1)) : data.root / value;
    fs::create_directories(data.root / "config" / "sub");
    auto lines = ReadLines(Ini());
    lines[13] = u"ProfileSlot1URL=" + target.u16string();
    WriteLines(Ini(), lines);
    // A target that does not exist yet gets 25 bytes of content, so any later overwrite would
    // show.
    if (target.is_absolute() && !fs::exists(target))
        std::ofstream(target, std::ios::binary) << "25 bytes of user notes...";
    const std::string before = target.is_absolute() ? ReadBytes(target) : "";

    ProfileTable fresh;
    auto store = Reload(fresh);
    EXPECT_TRUE(reloadAccepted);
    // The rejected path is replaced by slot 1's default file, and the load is still accepted.
    EXPECT_EQ(store->ProfileSlotPath(1), Slot(1).u16string());
    ExpectMyProfiles(fresh);
    ProfileFiles freshFiles(fresh, *store, texts);
    freshFiles.SaveAllProfiles();
    // Saving all profiles must leave the named file byte for byte as it was and write slot 1's
    // profile to its default file.
    if (target.is_absolute()) {
        EXPECT_TRUE(ReadBytes(target) == before) << "the named file was not overwritten";
    }
    EXPECT_EQ(ReadLines(Slot(1))[1], u"ProfileName=Mine1");
}

// Rejected are paths outside the data folder or the config folder, paths that climb out with "..",
// files in a subfolder, names not ending in .psf, the settings file, another slot's file and
// relative paths.
INSTANTIATE_TEST_SUITE_P(Cases, HostileSlotPath,
                         ::testing::Values(SlotCase{"outside_the_data_folder", "notes.txt"},
                                           SlotCase{"config_but_not_a_profile", "config/notes.txt"},
                                           SlotCase{"profile_outside_config", "outside.psf"},
                                           SlotCase{"dot_dot_out_of_config",
                                                    "config/../escaped.psf"},
                                           SlotCase{"below_config", "config/sub/deeper.psf"},
                                           SlotCase{"the_settings_file", "config/config.ini"},
                                           SlotCase{"another_slot", "config/default2.psf"},
                                           SlotCase{"relative", "!default1.psf"}),
                         [](const auto& info) {
                             return std::string(info.param.what);
                         });

TEST_F(UserData, SlotPathThatIsNoTextOfAPathFallsBack) {
    auto lines = ReadLines(Ini());
    // A lone \xD800, and \xDC00 placed before \xD800, are unpaired surrogates, so neither value is
    // valid UTF-16 text for a path, and both slots fall back to their defaults.
    lines[12] = u"ProfileSlot0URL=" + data.Config(u"").u16string() + u"\xD800.psf";
    lines[13] = u"ProfileSlot1URL=" + data.Config(u"").u16string() + u"\xDC00\xD800.psf";
    WriteLines(Ini(), lines);
    ProfileTable fresh;
    auto store = Reload(fresh);
    EXPECT_EQ(store->ProfileSlotPath(0), Slot(0).u16string());
    EXPECT_EQ(store->ProfileSlotPath(1), Slot(1).u16string());
    ExpectMyProfiles(fresh);
}

TEST_F(UserData, OwnProfileFileInTheConfigFolderIsKept) {
    // A .psf file directly in the config folder is accepted as a slot path.
    fs::copy_file(Slot(4), data.Config(u"mine.psf"));
    auto lines = ReadLines(Ini());
    lines[16] = u"ProfileSlot4URL=" + data.Config(u"mine.psf").u16string();
    WriteLines(Ini(), lines);
    ProfileTable fresh;
    auto store = Reload(fresh);
    EXPECT_EQ(store->ProfileSlotPath(4), data.Config(u"mine.psf").u16string());
    ExpectMyProfiles(fresh);
}

struct IniDamage {
    const char* what;
    std::function<std::string(const std::string&)> damage; // of the intact file's bytes
};

class DamagedSettingsFile : public UserData, public ::testing::WithParamInterface<IniDamage> {};

// A rejected settings file falls back on its own: the profiles still load from the default slot
// paths, the current profile becomes 0 and the file is rewritten with defaults.
TEST_P(DamagedSettingsFile, OnlyTheSettingsFallBackAndTheFileIsKept) {
    const std::string damaged = GetParam().damage(ReadBytes(Ini()));
    std::ofstream(Ini(), std::ios::binary | std::ios::trunc) << damaged;
    ProfileTable fresh;
    auto store = Reload(fresh);
    EXPECT_FALSE(reloadAccepted);
    ExpectMyProfiles(fresh);
    EXPECT_EQ(store->GetCurrentProfile(), 0u);
    // A separate default store supplies the slot 4 path that the file's last line is compared
    // with.
    const SettingsStore defaults(data.folder);
    EXPECT_EQ(ReadLines(Ini())[5], u"CurrentProfile=0");
    EXPECT_EQ(ReadLines(Ini()).back(), u"ProfileSlot4URL=" + defaults.ProfileSlotPath(4));
    // The damaged bytes are kept in exactly one copy, and an empty file leaves no copy.
    const auto copies = DamagedCopies::Of(Ini());
    if (damaged.empty()) {
        EXPECT_TRUE(copies.empty()) << "nothing to keep of an empty file";
    } else {
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(ReadBytes(copies[0]) == damaged);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSettingsFile,
    ::testing::Values(IniDamage{"cut_short",
                                [](const std::string& b) {
                                    // The search is for "PreST" as two-byte characters, and
                                    // keeping 6 more bytes cuts the file after "Pre", inside the
                                    // second pair's key.
                                    return b.substr(0,
                                                    b.find(std::string("P\0r\0e\0S\0T\0", 10)) + 6);
                                }},
                      IniDamage{"empty",
                                [](const std::string&) {
                                    return std::string();
                                }},
                      IniDamage{"too_large",
                                [](const std::string& b) {
                                    // Appending kMaxFileBytes bytes takes the file past that limit
                                    // whatever its intact size.
                                    return b + std::string(SettingsStore::kMaxFileBytes, 'x');
                                }},
                      IniDamage{"not_text",
                                [](const std::string&) {
                                    return std::string(64, '\x01');
                                }}),
    [](const auto& info) {
        return std::string(info.param.what);
    });

TEST_F(UserData, CarriageReturnLineFeedsReadLikeLineFeeds) {
    std::string crlf;
    const std::string lf = ReadBytes(Ini());
    // Steps one two-byte character at a time and puts a carriage return before each line feed.
    for (size_t i = 0; i + 1 < lf.size(); i += 2) {
        if (lf[i] == '\n' && lf[i + 1] == 0)
            crlf += std::string("\r\0", 2);
        crlf += lf.substr(i, 2);
    }
    std::ofstream(Ini(), std::ios::binary | std::ios::trunc) << crlf;
    ProfileTable fresh;
    auto store = Reload(fresh);
    EXPECT_TRUE(reloadAccepted);
    EXPECT_EQ(store->GetCurrentProfile(), 3u);
    ExpectMyProfiles(fresh);
    // CR LF line ends are not damage, so no copy is kept.
    EXPECT_TRUE(DamagedCopies::Of(Ini()).empty());
    store->SaveSettings(3);
    EXPECT_TRUE(ReadBytes(Ini()) == lf) << "written back with line feeds only";
}

TEST_F(UserData, DamagedProfileIsKeptBesideItsRewrittenSlotAFewTimesAtMost) {
    std::vector<std::string> damaged;
    for (int run = 0; run < 5; ++run) {
        std::string bytes = ReadBytes(Slot(2));
        // Each run cuts the freshly rewritten file to half its size plus two more bytes per run,
        // so the five damaged versions all differ.
        bytes.resize(bytes.size() / 2 + 2 * run);
        std::ofstream(Slot(2), std::ios::binary | std::ios::trunc) << bytes;
        damaged.push_back(bytes);
        ProfileTable fresh;
        Reload(fresh);
        // The damaged slot is reset, taking language text 87 as its name, and rewritten in full,
        // while slot 3 keeps its own name.
        EXPECT_EQ(fresh[2].GetPair(0, 1), texts.Get(87));
        EXPECT_EQ(fresh[3].GetPair(0, 1), u"Mine3");
        EXPECT_EQ(ReadLines(Slot(2)).size(), 180u);
    }
    const auto copies = DamagedCopies::Of(Slot(2));
    ASSERT_EQ(copies.size(), DamagedCopies::kMaxCopies);
    // Only the newest kMaxCopies damaged versions remain, oldest first, matching the last entries
    // of `damaged` in order.
    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_TRUE(ReadBytes(copies[i]) == damaged[damaged.size() - copies.size() + i])
            << copies[i] << " holds " << fs::file_size(copies[i]) << " bytes";
    // The intact slot 1 gets no copy.
    EXPECT_TRUE(DamagedCopies::Of(Slot(1)).empty());
}

} // namespace
