#pragma once

#include "settings/ProfileTable.h"

#include <array>
#include <optional>
#include <string>

class SettingsStore;

// The profiles the list offers, as the settings keep them: the first "ProfileShowCount"
// entries of "ProfileShowList0" to "ProfileShowList4" are shown, in that order; the others are
// hidden.
struct ProfileListRows {
    // The name of the profile at each position of the show list; empty for hidden positions.
    std::array<std::u16string, ProfileTable::kCount> names;
    // The position of the current profile, when it is shown.
    std::optional<size_t> currentPosition;
};

ProfileListRows ShownProfiles(const SettingsStore& settings, const ProfileTable& profiles);

// The profile at a position of the show list; nothing for a hidden or unknown position.
std::optional<unsigned> ShownProfileAt(const SettingsStore& settings, size_t position);

enum class DeleteOutcome {
    Deleted,
    RefusedCurrent, // the current profile cannot be deleted
    NotShown,       // the profile is hidden already
};

// Takes a shown profile off the list: the entries after it move one place forward, it goes to
// the last place and the count drops by one, so it is the last hidden entry. Its record and file
// are left alone; nothing is saved here.
DeleteOutcome DeleteShownProfile(SettingsStore& settings, unsigned target);
