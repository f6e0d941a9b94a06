/*
 * Applies a profile file to the mouse. It reads the file into slot 0 of a profile table, builds
 * the sensor tables for the given model, and connects to the mouse through DeviceTool. It then
 * builds a device context around settings, texts, profile files and a macro library taken from the
 * profile. All four pending groups are marked, and one ApplyPendingChanges call sends them.
 * Success is judged afterwards from the sender's counters: any frame given up makes the exit code
 * kExitNotAcknowledged.
 */
#include "Commands.h"
#include "DeviceTool.h"
#include "Utf8.h"
#include "device/DeviceContext.h"
#include "device/DeviceSync.h"
#include "macro/LibraryItem.h"
#include "macro/MacroLibraryTree.h"
#include "sensor/SensorTable.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileFiles.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"

#include <iostream>

namespace {

// The profile's own macro copies stand in for the library the program would resolve from.
void LibraryFromProfile(const ProfileSettings& profile, MacroLibraryTree& library) {
    // Only macro-function keys whose index is not yet in the library get a copy. A second key with
    // the same index finds the first copy and is skipped.
    for (const auto& key : profile.Keys) {
        if (key.Value.Type() != kMacroFunction || library.MacroById(key.MacroKeyIndex))
            continue;
        // Added at the top level under a fixed name. If ItemAt gives nothing, that key's macro
        // stays unresolved.
        const MacroLocation at = library.AddMacro(MacroLocation::None(), u"macro");
        if (LibraryItem* item = library.ItemAt(at)) {
            *item->macro = key.Macro;
            // The copy takes the key's index, so a later MacroById lookup for that key finds it.
            item->macro->MacroKeyIndex = key.MacroKeyIndex;
        }
    }
}

} // namespace

int RunApply(const std::string& virtualDevice, const std::string& file, uint16_t sensorModel) {
    ProfileTable table;
    int line = 0;
    // On failure, `line` holds where reading stopped, and it is shown in the message.
    if (!ProfileFile::Read(table[0], PathFromUtf8(file), &line)) {
        std::cerr << "corvexctl: " << file << " is not a profile file (stopped at line " << line
                  << ")\n";
        return kExitBadFile;
    }
    SensorTables sensor;
    // Checked before connecting, so an unknown model fails without touching the bus.
    if (!sensor.BuildSensorTables(sensorModel)) {
        std::cerr << "corvexctl: unknown sensor model 0x" << std::hex << sensorModel << "\n";
        return kExitUsage;
    }
    DeviceTool tool;
    if (int code = tool.Connect(virtualDevice))
        return code;
    SettingsStore settings(u"");
    // Slot 0 is the one the file was read into.
    settings.SetCurrentProfile(0);
    LanguageTexts texts;
    ProfileFiles files(table, settings, texts);
    MacroLibraryTree library;
    LibraryFromProfile(table[0], library);
    const DeviceContext context{settings, table, files, texts, sensor, library};
    // The mouse is known to be there; a fresh sync has empty caches and sends every block.
    tool.status.deviceOnline = true;
    DeviceSync sync(context, tool.status, *tool.sender, *tool.link, tool.effects);
    PendingFlags& pending = sync.Pending();
    // Marks buttons, settings, power and motion, so every group is sent in this single apply.
    pending.buttons = pending.settings = pending.power = pending.motion = true;
    sync.ApplyPendingChanges();
    const uint64_t frames = tool.sender->FramesWritten();
    const uint64_t lost = tool.sender->TransfersGivenUp();
    // Any given-up frame fails the whole apply. The reason shown depends on whether the sender
    // went silent.
    if (lost > 0) {
        std::cerr << "corvexctl: " << file << " was not applied: " << lost
                  << " frames were given up ("
                  << (tool.sender->Silent()
                          ? "the mouse stopped answering"
                          : "not acknowledged after " + std::to_string(CommandSender::kAttempts) +
                                " attempts")
                  << "), " << frames << " frames written\n";
        return kExitNotAcknowledged;
    }
    std::cout << "applied " << file << ": " << frames << " frames written\n";
    return kExitOk;
}
