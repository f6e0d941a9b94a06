// Status reports decoded per second, and the frames and protocol time of a full profile upload
// with fifteen macros (the waits added up by a simulated clock).
#include "MouseEmulator.h"
#include "device/DeviceClock.h"
#include "device/DeviceEffects.h"
#include "device/DeviceSession.h"
#include "device/UiQueue.h"
#include "device/hid/InProcessHidBus.h"
#include "macro/LibraryItem.h"
#include "macro/MacroLibraryTree.h"
#include "sensor/SensorTable.h"
#include "settings/DataFolder.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileFiles.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The data folder is removed and made again before each use and removed on destruction, so each
// World starts from an empty config folder that only its own start fills.
struct World {
    fs::path root = fs::temp_directory_path() / "corvex-bench-device";
    std::u16string folder;
    LanguageTexts texts;
    ProfileTable table;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<ProfileFiles> files;
    SensorTables sensor;
    MacroLibraryTree library;

    // The store and profile files are made here rather than at their declarations because both
    // need the folder string, which is set only after the config folder exists; LoadSettings needs
    // the profile files, and the sensor tables need the sensor model the loaded settings give.
    World() {
        fs::remove_all(root);
        fs::create_directories(root / "config");
        folder = root.u16string() + DataFolder::kSeparator;
        settings = std::make_unique<SettingsStore>(folder);
        files = std::make_unique<ProfileFiles>(table, *settings, texts);
        settings->LoadSettings(*files);
        sensor.BuildSensorTables(settings->SensorModel());
    }
    ~World() { fs::remove_all(root); }
    // The context holds references to these members, so the World must outlive any session built
    // from it; both benches declare the World first so it is destroyed last.
    DeviceContext Context() { return {*settings, table, *files, texts, sensor, library}; }
};

// Each of the count macros gets steps pairs of actions, a key action and a 15 delay, so 40 steps
// give 80 actions while MacroCommandActionNum is set to 40; macro m is bound to key m of the
// current profile, so count must stay within the profile's keys.
void AddMacros(World& world, int count, int steps) {
    ProfileSettings& profile = world.table[world.settings->GetCurrentProfile()];
    for (int m = 0; m < count; ++m) {
        const MacroLocation at = world.library.AddMacro(MacroLocation::None(), u"bench");
        MacroRecord* macro = world.library.ItemAt(at)->macro.get();
        for (int s = 0; s < steps; ++s) {
            macro->InsertAction(macro->ActionCount(), MacroAction::Key(0x41, s % 2 == 1));
            macro->InsertAction(macro->ActionCount(), MacroAction::Delay(15));
        }
        macro->MacroCommandActionNum = static_cast<uint8_t>(steps);
        KeyAssignment& key = profile.Keys[m];
        key.Value.bytes = {0x90, 0, 0};
        key.MacroKeyIndex = macro->MacroKeyIndex;
        key.AssignMacro(macro);
    }
}

// The mouse is never plugged and no scan runs, so only the reader's decoding is timed.
void BenchDecoding() {
    World world;
    MouseEmulator mouse;
    InProcessHidBus bus(mouse);
    PumpedUiQueue queue;
    SilentDeviceEffects effects;
    SimulatedDeviceClock clock;
    DeviceSession session(bus, queue, effects, clock, world.Context());
    std::vector<uint8_t> report(32, 0);
    report[0] = 4, report[3] = 0x02, report[4] = 80, report[6] = 1, report[8] = 8, report[9] = 0x11;
    constexpr int kReports = 200000;
    // The first pass feeds the same report every time; the second sets byte 2 to i % 6, so
    // consecutive reports differ and the rate printed is 200000 divided by the seconds taken, e.g.
    // 0.5 s prints 400000.
    for (const bool changing : {false, true}) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kReports; ++i) {
            report[2] = changing ? static_cast<uint8_t>(i % 6) : 2;
            session.Reader().Decode(ConnectionKind::Wired, report);
        }
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("status reports decoded per second (%s): %.0f\n",
                    changing ? "DPI level changes in each, caches primed" : "identical",
                    kReports / s);
    }
}

// Wall time here is computing only; the protocol's waits go to the simulated clock, whose NowMs is
// printed as their total.
void BenchFullUpload() {
    World world;
    constexpr int kMacros = 15;
    constexpr int kSteps = 40;
    AddMacros(world, kMacros, kSteps);
    MouseEmulator mouse;
    mouse.Plug(MouseConnection::Cable);
    InProcessHidBus bus(mouse);
    PumpedUiQueue queue;
    SilentDeviceEffects effects;
    SimulatedDeviceClock clock;
    DeviceSession session(bus, queue, effects, clock, world.Context());
    // The scan must come first so the link has found the plugged mouse before anything is sent.
    session.Link().ScanDevices();
    PendingFlags& pending = session.Sync().Pending();
    // Setting all four flags makes ApplyPendingChanges send every part of the profile, macros
    // included.
    pending.buttons = pending.settings = pending.power = pending.motion = true;
    const auto start = std::chrono::steady_clock::now();
    session.Sync().ApplyPendingChanges();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("full profile with %d macros of %d steps: %llu frames, %llu ms of protocol "
                "waits (%.1f ms of computing)\n",
                kMacros, kSteps, static_cast<unsigned long long>(session.Sender().FramesWritten()),
                static_cast<unsigned long long>(clock.NowMs()), ms);
}

} // namespace

int main() {
    BenchDecoding();
    BenchFullUpload();
    return 0;
}
