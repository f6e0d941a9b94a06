// Status reports through the device session. The first byte picks the connection the report
// arrives on; the rest is the report. Whatever it says, the current profile stays one of the
// five and the DPI level one the profile holds.
#include "FuzzSupport.h"
#include "MouseEmulator.h"
#include "device/DeviceClock.h"
#include "device/DeviceEffects.h"
#include "device/DeviceSession.h"
#include "device/UiQueue.h"
#include "device/hid/InProcessHidBus.h"
#include "macro/MacroLibraryTree.h"
#include "sensor/SensorTable.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileFiles.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"

#include <memory>

namespace {

// The program's model over a fresh data folder, with the session the main window owns.
struct World {
    LanguageTexts texts;
    SettingsStore settings{fuzz::Folder().u16string() + u"/"};
    ProfileTable table;
    ProfileFiles files{table, settings, texts};
    SensorTables sensor;
    MacroLibraryTree library;
    MouseEmulator mouse;
    InProcessHidBus bus{mouse};
    PumpedUiQueue queue;
    SilentDeviceEffects effects;
    SimulatedDeviceClock clock;
    std::unique_ptr<DeviceSession> session;

    World() {
        settings.LoadSettings(files);
        sensor.BuildSensorTables(settings.SensorModel());
        session = std::make_unique<DeviceSession>(
            bus, queue, effects, clock,
            DeviceContext{settings, table, files, texts, sensor, library});
        session->Sync().PrimeCaches();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size == 0)
        return 0;
    const ConnectionKind kind = kConnectionKindTable[data[0] % kConnectionKinds].kind;
    world.session->Reader().Decode(kind, std::span<const uint8_t>(data + 1, size - 1));
    const unsigned profile = world.settings.GetCurrentProfile();
    fuzz::Check(profile < ProfileTable::kCount, "the current profile is one of the five");
    fuzz::Check(world.table[profile].CurrentDPILevelValue < ProfileSettings::kDpiLevels,
                "the DPI level is one the profile holds");
    fuzz::Check(world.session->Status().skipReports <= StatusReportReader::kSkipAfterSwitch,
                "no more reports are skipped than a switch asks for");
    return 0;
}
