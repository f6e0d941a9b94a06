/*
 * Reads and edits the profile show list kept in the settings. ShownProfiles maps each shown
 * position to its profile's name and finds where the current profile sits. ShownProfileAt turns a
 * position into a profile. DeleteShownProfile moves a shown entry behind the shown part. All three
 * take the count from GetProfileShowCount and the entries from GetProfileShowList, so they agree
 * on which positions are shown.
 */
#include "mainwnd/ProfileShowList.h"

#include "settings/SettingsStore.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t kProfileName = 0;

// Reads every entry, hidden ones included, so the rotation in DeleteShownProfile carries the
// hidden entries along instead of losing them.
std::vector<unsigned> ShowList(const SettingsStore& settings) {
    std::vector<unsigned> list;
    for (size_t k = 0; k < ProfileTable::kCount; ++k)
        list.push_back(settings.GetProfileShowList(k));
    return list;
}

} // namespace

ProfileListRows ShownProfiles(const SettingsStore& settings, const ProfileTable& profiles) {
    ProfileListRows rows;
    const unsigned current = settings.GetCurrentProfile();
    for (size_t k = 0; k < settings.GetProfileShowCount(); ++k) {
        const unsigned profile = settings.GetProfileShowList(k);
        rows.names[k] = profiles[profile].SettingPairs[kProfileName].value;
        // The check keeps the first position when the current profile appears twice in the shown
        // part.
        if (profile == current && !rows.currentPosition)
            rows.currentPosition = k;
    }
    return rows;
}

std::optional<unsigned> ShownProfileAt(const SettingsStore& settings, size_t position) {
    if (position >= settings.GetProfileShowCount())
        return std::nullopt;
    return settings.GetProfileShowList(position);
}

DeleteOutcome DeleteShownProfile(SettingsStore& settings, unsigned target) {
    if (target == settings.GetCurrentProfile())
        return DeleteOutcome::RefusedCurrent;
    std::vector<unsigned> list = ShowList(settings);
    const unsigned count = settings.GetProfileShowCount();
    const auto shownEnd = list.begin() + count;
    const auto at = std::find(list.begin(), shownEnd, target);
    if (at == shownEnd)
        return DeleteOutcome::NotShown;
    // The rotation spans the whole list, not just the shown part. For example, take the list
    // 3,1,4,0,2 with count 4 and target 1: it becomes 3,4,0,2,1, and with count 3 the shown
    // profiles are 3,4,0 and 1 is the last hidden entry.
    std::rotate(at, at + 1, list.end());
    for (size_t k = 0; k < list.size(); ++k)
        settings.SetProfileShowList(k, list[k]);
    // Count is at least one here because the target was found among the shown entries, so the
    // subtraction cannot wrap.
    settings.SetProfileShowCount(count - 1);
    return DeleteOutcome::Deleted;
}
