#include "mainwnd/MainWindowColumn.h"
#include "mainwnd/MainWindowIds.h"
#include "mainwnd/MainWindowLayout.h"
#include "mainwnd/MainWindowSections.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const BaseRect& RectOf(int id) {
    const ControlEntry* entry = FindControlEntry(id);
    EXPECT_NE(entry, nullptr) << id;
    static const BaseRect none;
    return entry ? entry->rect : none;
}

// Twice the centre, so odd sizes stay exact.
int CentreX2(const BaseRect& r) {
    return 2 * r.x + r.width;
}
int CentreY2(const BaseRect& r) {
    return 2 * r.y + r.height;
}

TEST(MainWindowPlacement, OfflineNoticeIsCentredUnderTheMouseViews) {
    // The Qt test measures the notice's text against this box.
    EXPECT_EQ(RectOf(kOfflineNotice).width, 200);
    EXPECT_EQ(RectOf(kOfflineNotice).height, 18);
    EXPECT_EQ(CentreX2(RectOf(kOfflineNotice)), CentreX2(RectOf(kMousePicture)));
    const BaseRect& mouse = RectOf(kMousePicture);
    EXPECT_GE(RectOf(kOfflineNotice).y, mouse.y + mouse.height / 2);
}

// The bottom line reads as one row: every control's text centre within a pixel of the others',
// and the link clear of the band's edge above it (base y 708).
TEST(MainWindowPlacement, BottomLineSharesOneTextCentre) {
    const int line = CentreY2(RectOf(kProfileListButton));
    for (const int id : {kVersionLabel, kWebLink, kFactoryResetButton})
        EXPECT_LE(std::abs(CentreY2(RectOf(id)) - line), 2) << id;
    EXPECT_GT(RectOf(kWebLink).y, 708);
}

TEST(MainWindowPlacement, MacroManagerButtonKeepsAMarginInsideItsPanel) {
    const BaseRect& panel = LeftPanels()[1];
    const BaseRect& button = RectOf(kMacroManagerButton);
    EXPECT_GE(button.x - panel.x, 4);
    EXPECT_GE(panel.x + panel.width - (button.x + button.width), 4);
    EXPECT_GE(button.y - panel.y, 4);
    EXPECT_GE(panel.y + panel.height - (button.y + button.height), 4);
    EXPECT_EQ(CentreX2(button), CentreX2(panel));
}

// Only the section headers can become unavailable; the left titles are disabled for good and
// keep their look, so they get no disabled picture.
TEST(MainWindowPlacement, SectionHeadersAloneCarryADisabledPicture) {
    for (const SectionRow& row : Sections()) {
        const ControlEntry* header = FindControlEntry(row.header);
        ASSERT_NE(header, nullptr);
        ASSERT_EQ(header->pictures.size(), 4u) << row.header;
        EXPECT_EQ(header->pictures[3], u"header_dis.png");
    }
    for (const int title : {kHeaderButtons, kHeaderBattery, kHeaderPowerSaving})
        EXPECT_EQ(FindControlEntry(title)->pictures.size(), 3u) << title;
}

} // namespace
