// Writes the seed inputs of every fuzz target with the program's own writers, so the seeds
// follow the formats wherever they change: make_seeds OUTPUT_FOLDER.
#include "MouseEmulator.h"
#include "device/hid/VirtualHidWire.h"
#include "macro/MacroExchange.h"
#include "macro/MacroLibraryFile.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileFiles.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"
#include "text/CStdioFileEx.h"
#include "text/TextFormat.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

// Reads the whole file as raw bytes, with no text translation.
Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates any earlier file of the same name, so running the tool again replaces old seeds
// instead of appending to them.
void Put(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A seed that starts with one byte of its own, then a file the program wrote.
void PutWithLead(const fs::path& path, uint8_t lead, const fs::path& written) {
    // The lead byte goes first so the fuzz target can split it off before it passes the rest to
    // the reader under test. For example, lead 3 and a 100-byte export give a 101-byte seed.
    Bytes bytes{lead};
    const Bytes file = ReadBytes(written);
    bytes.insert(bytes.end(), file.begin(), file.end());
    Put(path, bytes);
}

// Copies two settings files out of one store: the first saved as the store starts, the second
// after a sensor and profile-count change. Each copy is taken right after its save, before the
// next save can change the file at SettingsPath.
void SettingsSeeds(const fs::path& out, const fs::path& scratch) {
    SettingsStore store(scratch.u16string() + u"/");
    store.SaveSettings(0);
    fs::copy_file(store.SettingsPath(), out / "default.ini", fs::copy_options::overwrite_existing);
    store.SetSensor(0x3395);
    store.SetProfileShowCount(5);
    store.SaveSettings(3);
    fs::copy_file(store.SettingsPath(), out / "sensor_3395.ini",
                  fs::copy_options::overwrite_existing);
}

// The default profile, and one with a polling rate, lighting and a macro on a button.
std::vector<ProfileSettings> Profiles(const LanguageTexts& texts) {
    // The second entry gets a different sensor's DPI reset steps and several non-default values,
    // so its seed reaches fields a default profile leaves untouched.
    std::vector<ProfileSettings> profiles(2);
    profiles[0].Reset(0, texts, FindDpiResetSteps(0x3311));
    ProfileSettings& busy = profiles[1];
    busy.Reset(1, texts, FindDpiResetSteps(0x3395));
    busy.PollingRateValue[0] = 5;
    busy.Lighting1.ModeValue[0] = 4;
    busy.SetKeyDebounce(7);
    KeyAssignment& key = busy.Keys[6];
    key.Value.bytes = {0x90, 0x21, 1};
    key.MacroKeyIndex = 1;
    key.Macro.SetName(u"Burst");
    // Builds 40 actions in a repeating pattern of three. When i % 3 is 0 the action is a key with
    // the flag false, when it is 1 a key with the flag true, and when it is 2 a Delay(20). Traced:
    // i=0 gives key 0x41 false, i=1 key 0x42 true, i=2 Delay(20), i=3 key 0x44 false.
    for (uint32_t i = 0; i < 40; ++i)
        key.Macro.InsertAction(i, i % 3 == 2 ? MacroAction::Delay(20)
                                             : MacroAction::Key(uint8_t(0x41 + i), i % 3 == 1));
    // The count is set explicitly after the inserts, the same order BuildLibrary follows.
    key.Macro.SetActionCount(40);
    return profiles;
}

void ProfileSeeds(const fs::path& out, const LanguageTexts& texts) {
    const auto profiles = Profiles(texts);
    // Writes profile0.psf and profile1.psf, one per entry of Profiles.
    for (size_t i = 0; i < profiles.size(); ++i)
        ProfileFile::Write(profiles[i], out / ("profile" + std::to_string(i) + ".psf"));
}

// The product's texts, read and written again by the program.
void LanguageSeeds(const fs::path& out, const fs::path& productFolder) {
    // Loads each product text file, then writes it again as a "[Setting]" section of "n=text"
    // lines, so the seed has the form the program's own writer produces. For example, index 12
    // holding text T becomes "12=T".
    for (const char* name : {"Lan.txt", "Lan_EN.txt"}) {
        LanguageTexts texts;
        texts.LoadTextFile(productFolder / name);
        std::vector<std::u16string> lines{u"[Setting]"};
        // Indexes whose text is empty are left out of the output.
        for (size_t n = 0; n < LanguageTexts::kCount; ++n)
            if (!texts.Get(n).empty())
                lines.push_back(TextFormat::Dec(static_cast<int64_t>(n)) + u"=" + texts.Get(n));
        CStdioFileEx::WriteLines(out / name, lines);
    }
    // This language selection file is written directly, not read from the product folder.
    CStdioFileEx::WriteLines(out / "LanSetting.ini", {u"[ChangeLanguage]", u"Language=EN"});
}

// Games (open, holding Maps with Route, and Jump), then Fire and Reload.
void BuildLibrary(MacroLibraryTree& library) {
    // ImportSeeds and LibrarySeeds point into this tree by position (At(0, 1), At(1), At(0)).
    // Changing the order or number of items added here changes which items those seeds export.
    const MacroLocation games = library.AddFolder(MacroLocation::None(), u"Games");
    // Marked open so the saved library carries one expanded folder.
    library.ItemAt(games)->IsOpen = 1;
    const MacroLocation maps = library.AddFolder(games, u"Maps");
    library.AddMacro(maps, u"Route");
    // AddMacro returns a location, and ItemAt gives the item whose macro record is then filled in
    // place.
    MacroRecord& jump = *library.ItemAt(library.AddMacro(games, u"Jump"))->macro;
    jump.InsertAction(0, MacroAction::Key(0x20, false));
    jump.InsertAction(1, MacroAction::Delay(50));
    jump.InsertAction(2, MacroAction::Key(0x20, true));
    jump.SetActionCount(3);
    // The loop and command fields get non-default values so they show up in the written bytes.
    jump.MacroKeyLoopType = 2;
    jump.MacroKeyLoopNum = 3;
    jump.MacroCommandActionNum = 2;
    library.AddMacro(MacroLocation::None(), u"Fire");
    library.AddMacro(MacroLocation::None(), u"Reload");
}

// The third argument of SaveLibraryFile is a location: None for the empty tree and At(0, 1) for
// the built one.
void LibrarySeeds(const fs::path& out) {
    MacroLibraryTree empty;
    SaveLibraryFile(empty, out / "empty.mlf", MacroLocation::None());
    MacroLibraryTree library;
    BuildLibrary(library);
    SaveLibraryFile(library, out / "games.mlf", MacroLocation::At(0, 1));
}

// Lead byte: bit 0 the kind of file (1 a group), the rest the importer's selection.
void ImportSeeds(const fs::path& out, const fs::path& scratch) {
    // One tree serves all five exports. Each export overwrites the same scratch file before it is
    // copied into its seed.
    MacroLibraryTree library;
    BuildLibrary(library);
    const struct {
        const char* name;
        MacroLocation exported;
        bool group;
        uint8_t selection;
    } seeds[] = {
        {"macro_jump", MacroLocation::At(0, 1), false, 0},
        {"macro_fire_into_folder", MacroLocation::At(1), false, 1},
        {"group_all", MacroLocation::None(), true, 0},
        {"group_games_into_macro", MacroLocation::At(0), true, 5},
        {"group_from_fire", MacroLocation::At(1), true, 1},
    };
    for (const auto& seed : seeds) {
        const fs::path file = scratch / "export";
        if (seed.group)
            ExportGroup(library, seed.exported, file);
        else
            ExportMacro(library, seed.exported, file);
        // Packs the selection above bit 0 and the group flag into bit 0. For
        // group_games_into_macro, 5 << 1 | 1 = 11; for macro_fire_into_folder, 1 << 1 | 0 = 2.
        PutWithLead(out / seed.name, uint8_t(seed.selection << 1 | (seed.group ? 1 : 0)), file);
    }
}

// Lead byte: the connection (0 cable, 1 receiver, 2 Bluetooth).
void StatusSeeds(const fs::path& out) {
    // Cable and receiver are both plugged. Bluetooth never is, yet StatusBytes still builds a
    // report for it, because it does not check the link.
    MouseEmulator mouse;
    mouse.Plug(MouseConnection::Cable);
    mouse.Plug(MouseConnection::Receiver);
    // Each seed is the kind byte followed by the 32-byte status report for that connection.
    const auto put = [&](const char* name, uint8_t kind, MouseConnection connection) {
        Bytes bytes{kind};
        const auto report = mouse.StatusBytes(connection);
        bytes.insert(bytes.end(), report.begin(), report.end());
        Put(out / name, bytes);
    };
    put("cable", 0, MouseConnection::Cable);
    // The setters change what later reports carry, so the order of calls decides each seed. The
    // first cable seed is taken with the defaults.
    mouse.SetDpiLevel(4);
    mouse.SetProfile(2);
    mouse.SetBattery(40);
    mouse.SetCharge(1);
    put("cable_profile2_dpi4", 0, MouseConnection::Cable);
    put("receiver", 1, MouseConnection::Receiver);
    // Going offline sets byte 1 of the receiver report to 0.
    mouse.SetOnline(false);
    put("receiver_offline", 1, MouseConnection::Receiver);
    mouse.SetSensor(0x95);
    mouse.Launch(3);
    put("ble_launch", 2, MouseConnection::Ble);
}

// Lead byte: the chunk length, less one.
void WireSeeds(const fs::path& out) {
    using namespace VirtualHid;
    // One scripted exchange, encoded message by message and joined into a single stream.
    const std::vector<Message> session{
        Attach{1, 0x04F3, 0x026E, 0x000A, 1, 0, 33, "command"},
        Attach{2, 0x04F3, 0x026E, 0xFF00, 1, 32, 0, "status"},
        Ready{},
        Reply{1, 0, {}},
        Input{2, {4, 0, 2, 1, 100, 0, 1, 0, 8, 0x95, 0}},
        Reply{2, 0, Bytes(32, 6)},
        Detach{2},
        Open{3, 1},
        SetFeature{4, 1, Bytes(33, 6)},
        GetFeature{5, 1, 6, 32},
        Close{1},
    };
    Bytes stream;
    for (const Message& message : session) {
        const Bytes bytes = Encode(message);
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    // The same stream is paired with three chunk leads. The lead is the length less one, so the
    // file names read 1, 7 and 64; for example, lead 6 gives session_chunk7.
    for (uint8_t chunk : {0, 6, 63}) {
        Bytes seed{chunk};
        seed.insert(seed.end(), stream.begin(), stream.end());
        Put(out / ("session_chunk" + std::to_string(chunk + 1)), seed);
    }
}

} // namespace

// Needs exactly two arguments, the output folder and the product language folder; otherwise it
// exits with code 2.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds OUTPUT_FOLDER PRODUCT_LANGUAGE_FOLDER\n");
        return 2;
    }
    const fs::path out(argv[1]);
    const fs::path scratch = out / "scratch";
    // Creating scratch/config also creates scratch itself, before any writer uses it.
    fs::create_directories(scratch / "config");
    // One folder per fuzz target, each filled by one of the calls below.
    for (const char* target : {"settings_file", "profile_file", "language_file", "library_file",
                               "macro_import", "status_report", "virtual_wire", "profile_apply"})
        fs::create_directories(out / target);
    // The profile seeds use default-constructed texts, not the files from argv[2].
    const LanguageTexts texts;
    SettingsSeeds(out / "settings_file", scratch);
    ProfileSeeds(out / "profile_file", texts);
    // profile_apply gets the same two profile files as profile_file.
    ProfileSeeds(out / "profile_apply", texts);
    LanguageSeeds(out / "language_file", argv[2]);
    LibrarySeeds(out / "library_file");
    ImportSeeds(out / "macro_import", scratch);
    StatusSeeds(out / "status_report");
    WireSeeds(out / "virtual_wire");
    // Removes the scratch folder so only the seed folders remain.
    fs::remove_all(scratch);
    return 0;
}
