// A .psf file applied to a mouse that acknowledges everything: whatever the file holds, no
// frame is given up, and the mouse ends with the profile's buttons, DPI colours, polling rate,
// lift-off distance and debounce.
#include "FuzzSupport.h"
#include "MouseEmulator.h"
#include "device/BlockImages.h"
#include "device/CommandFrame.h"
#include "device/DeviceClock.h"
#include "device/DeviceEffects.h"
#include "device/DeviceLink.h"
#include "device/DeviceSync.h"
#include "device/MacroUpload.h"
#include "device/UiQueue.h"
#include "device/hid/InProcessHidBus.h"
#include "macro/LibraryItem.h"
#include "macro/MacroLibraryTree.h"
#include "sensor/SensorTable.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileFiles.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"

namespace {

// The emulated mouse on the cable, found and opened once.
struct Mouse {
    // Members are built in declaration order, so the bus, queue, effects and status exist before
    // the link that is made from them.
    MouseEmulator emulator;
    InProcessHidBus bus{emulator};
    PumpedUiQueue queue;
    SilentDeviceEffects effects;
    DeviceStatus status;
    SimulatedDeviceClock clock;
    DeviceLink link{bus, queue, effects, status};
    // The handle is asked of the link each time the sender calls the lambda, so it is the one the
    // link holds after the constructor's scan.
    CommandSender sender{clock, [this] {
                             return link.CommandHandle();
                         }};

    // The sensor is set before the mouse is plugged and the scan runs after, so the scan finds it;
    // the online flag is set by hand.
    Mouse() {
        emulator.SetSensor(0x11);
        emulator.Plug(MouseConnection::Cable);
        link.ScanDevices();
        status.deviceOnline = true;
    }
};

// The profile's own macro copies stand in for the library, as `corvexctl apply` does.
void LibraryFromProfile(const ProfileSettings& profile, MacroLibraryTree& library) {
    // Keys bound to a macro each add one top-level library macro that copies the key's macro and
    // identifier; an identifier already in the library is skipped, so keys sharing one give one
    // entry.
    for (const auto& key : profile.Keys) {
        if (key.Value.Type() != kMacroFunction || library.MacroById(key.MacroKeyIndex))
            continue;
        LibraryItem* item = library.ItemAt(library.AddMacro(MacroLocation::None(), u"macro"));
        // When AddMacro yields no place the rest of the keys get no library entry.
        if (!item)
            return;
        *item->macro = key.Macro;
        item->macro->MacroKeyIndex = key.MacroKeyIndex;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // These statics persist across inputs, so the emulator's firmware state and the sender's
    // counters carry from one input to the next.
    static Mouse mouse;
    static const LanguageTexts texts;
    static SensorTables sensor = [] {
        SensorTables tables;
        tables.BuildSensorTables(0x3311);
        return tables;
    }();
    const auto file = fuzz::WriteFile("apply.psf", data, size);
    ProfileTable table;
    // Input that does not read as a profile is not applied.
    if (!ProfileFile::Read(table[0], file))
        return 0;
    SettingsStore settings(u"");
    ProfileFiles files(table, settings, texts);
    MacroLibraryTree library;
    LibraryFromProfile(table[0], library);
    const DeviceContext context{settings, table, files, texts, sensor, library};
    DeviceSync sync(context, mouse.status, mouse.sender, mouse.link, mouse.effects);
    PendingFlags& pending = sync.Pending();
    pending.buttons = pending.settings = pending.power = pending.motion = true;
    // The counter is cumulative over the shared sender, so only its change during this apply is
    // checked.
    const uint64_t givenUp = mouse.sender.TransfersGivenUp();
    sync.ApplyPendingChanges();
    mouse.queue.Pump();
    fuzz::Check(mouse.sender.TransfersGivenUp() == givenUp,
                "a mouse that acknowledges everything takes every frame");
    const ProfileSettings& profile = table[0];
    const FirmwareState firmware = mouse.emulator.Firmware();
    const ButtonImage buttons = BuildButtonImage(profile);
    // Each firmware button holds three bytes compared with the image from offset 3 * k; button 2
    // is compared with bytes 6 to 8.
    for (size_t k = 0; k < firmware.buttons.size(); ++k)
        fuzz::Check(std::equal(firmware.buttons[k].begin(), firmware.buttons[k].end(),
                               buttons.begin() + 3 * k),
                    "the mouse holds the profile's buttons");
    const DpiColourImage colours = BuildDpiColourImage(profile);
    // The DPI colours are laid out the same way, three bytes per level.
    for (size_t level = 0; level < firmware.dpiColours.size(); ++level)
        fuzz::Check(std::equal(firmware.dpiColours[level].begin(), firmware.dpiColours[level].end(),
                               colours.begin() + 3 * level),
                    "the mouse holds the profile's DPI colours");
    fuzz::Check(firmware.pollingCode == BuildPollingRateImage(profile),
                "the mouse polls at the profile's rate");
    fuzz::Check(firmware.liftOff == BuildLiftOffImage(profile),
                "the mouse keeps the profile's lift-off distance");
    fuzz::Check(firmware.debounce == BuildDebounceImage(profile),
                "the mouse keeps the profile's debounce");
    return 0;
}
