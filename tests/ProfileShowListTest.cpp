/*
 * Tests the profile show list held in SettingsStore. The list is an ordered list of five profile
 * numbers, and only its first `count` entries are shown. Each DeleteShownProfile case sets the
 * list, the count and the current profile through setters. It then compares the outcome, all five
 * list entries and the new count. A second test checks the row names and current position from
 * ShownProfiles, and the lookup by position from ShownProfileAt.
 */
#include "mainwnd/ProfileShowList.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct DeleteCase {
    const char* name;
    std::vector<unsigned> list;
    unsigned count;
    unsigned current;
    unsigned target;
    DeleteOutcome outcome;
    std::vector<unsigned> listAfter;
    unsigned countAfter;
};

class ProfileShowListDelete : public testing::TestWithParam<DeleteCase> {
  protected:
    SettingsStore settings{u"/nonexistent/"};
};

// The target is a profile number, not a position. In Reordered, profile 4 sits at position 0 and
// leaves it, the rest move up, profile 4 ends up last, and the count goes from 5 to 4.
TEST_P(ProfileShowListDelete, MovesTheProfileBehindTheShownOnes) {
    const DeleteCase& c = GetParam();
    for (size_t k = 0; k < c.list.size(); ++k)
        settings.SetProfileShowList(k, c.list[k]);
    settings.SetProfileShowCount(c.count);
    settings.SetCurrentProfile(c.current);
    EXPECT_EQ(DeleteShownProfile(settings, c.target), c.outcome);
    std::vector<unsigned> list;
    for (size_t k = 0; k < 5; ++k)
        list.push_back(settings.GetProfileShowList(k));
    EXPECT_EQ(list, c.listAfter);
    EXPECT_EQ(settings.GetProfileShowCount(), c.countAfter);
}

using enum DeleteOutcome;

// A refused or unshown target leaves the list and count as they were. Deleting the only shown
// profile is allowed while the current profile is hidden, and it leaves the count at zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileShowListDelete,
    testing::Values(DeleteCase{"Middle", {0, 1, 2, 3, 4}, 3, 0, 1, Deleted, {0, 2, 3, 4, 1}, 2},
                    DeleteCase{"LastShown", {0, 1, 2, 3, 4}, 3, 0, 2, Deleted, {0, 1, 3, 4, 2}, 2},
                    DeleteCase{"Reordered", {4, 2, 0, 1, 3}, 5, 0, 4, Deleted, {2, 0, 1, 3, 4}, 4},
                    DeleteCase{"TheOnlyShownWhileAnotherIsCurrent",
                               {2, 0, 1, 3, 4},
                               1,
                               0,
                               2,
                               Deleted,
                               {0, 1, 3, 4, 2},
                               0},
                    DeleteCase{
                        "Current", {0, 1, 2, 3, 4}, 3, 1, 1, RefusedCurrent, {0, 1, 2, 3, 4}, 3},
                    DeleteCase{"Hidden", {0, 1, 2, 3, 4}, 3, 0, 4, NotShown, {0, 1, 2, 3, 4}, 3}),
    [](const auto& info) {
        return std::string(info.param.name);
    });

TEST(ProfileShowList, RowsNameTheShownProfilesAndFindTheCurrentOne) {
    SettingsStore settings{u"/nonexistent/"};
    ProfileTable profiles;
    for (unsigned p = 0; p < 5; ++p)
        profiles[p].SettingPairs[0].value = u"P" + std::u16string(1, char16_t(u'0' + p));
    for (size_t k = 0; k < 5; ++k)
        settings.SetProfileShowList(k, unsigned(4 - k));
    settings.SetProfileShowCount(2);
    settings.SetCurrentProfile(3);
    ProfileListRows rows = ShownProfiles(settings, profiles);
    // Only the first two positions are shown, so they carry the names of profiles 4 and 3; the
    // other rows stay empty.
    EXPECT_EQ(rows.names, (std::array<std::u16string, 5>{u"P4", u"P3", u"", u"", u""}));
    // Profile 3 is current and stands at position 1 of the list.
    EXPECT_EQ(rows.currentPosition, 1u);
    EXPECT_EQ(ShownProfileAt(settings, 0), 4u);
    EXPECT_EQ(ShownProfileAt(settings, 2), std::nullopt) << "hidden";

    settings.SetCurrentProfile(0);
    EXPECT_EQ(ShownProfiles(settings, profiles).currentPosition, std::nullopt)
        << "switched to on the mouse, not shown";
}

} // namespace
