/*
 * Connects the profile table with the slot files: ProfileFile writes and reads each file, and
 * SettingsStore supplies the slot paths. A profile that fails to read is reset to the defaults for
 * the current sensor model and written back to its slot.
 */
#include "settings/ProfileFiles.h"

#include "settings/ProfileFile.h"
#include "settings/SettingsStore.h"
#include "text/DamagedCopies.h"

namespace {

std::filesystem::path SlotPath(const SettingsStore& settings, size_t index) {
    return std::filesystem::path(settings.ProfileSlotPath(index));
}

} // namespace

bool ProfileFiles::WriteProfileFile(size_t index, const std::filesystem::path& path) const {
    return ProfileFile::Write(table_[index], path);
}

bool ProfileFiles::ReadProfileFile(size_t index, const std::filesystem::path& path) {
    // A failed read may have filled part of the record, so the reset below replaces all of it.
    if (ProfileFile::Read(table_[index], path))
        return true;
    ResetProfile(index);
    const std::filesystem::path slot = SlotPath(settings_, ProfileTable::Clamp(index));
    // The slot file is about to be replaced by the defaults: when it is the file that failed,
    // the user keeps it.
    if (slot.lexically_normal() == path.lexically_normal())
        DamagedCopies::Keep(slot);
    // The write result is not checked; the call returns false either way.
    WriteProfileFile(index, slot);
    return false;
}

void ProfileFiles::SaveAllProfiles() const {
    for (size_t i = 0; i < ProfileTable::kCount; ++i)
        WriteProfileFile(i, SlotPath(settings_, i));
}

void ProfileFiles::ResetProfile(size_t index) {
    table_[index].Reset(static_cast<unsigned>(ProfileTable::Clamp(index)), texts_,
                        FindDpiResetSteps(settings_.SensorModel()));
}

void ProfileFiles::ResetAllDpi() {
    DpiResetSteps steps = FindDpiResetSteps(settings_.SensorModel());
    for (size_t i = 0; i < ProfileTable::kCount; ++i)
        table_[i].ResetDpi(steps);
}
