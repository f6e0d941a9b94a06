/*
 * Tests the main window's layout tables and the pure helpers built on them. Most tests read the
 * tables from MainWindowControls, Sections and PageBindings and compare them with fixed numbers.
 * Other tests run the scaling helpers, the section column that stacks headers by which sections
 * are open, the section-closing rule, the button-page highlight and pop-up placement, the button
 * menu session and the radio-group word. Column and plan tests describe the open headers with a
 * Headers predicate and check the computed tops and rects against hand-worked base and scaled
 * values.
 */
#include "mainwnd/ButtonMenuSession.h"
#include "mainwnd/ButtonPage.h"
#include "mainwnd/MainWindowColumn.h"
#include "mainwnd/MainWindowLayout.h"
#include "mainwnd/MainWindowSections.h"
#include "mainwnd/PageBindings.h"
#include "mainwnd/SectionRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Looks up a control by id. A missing id records a failure but returns a static default entry, so
// the rest of the test still runs without dereferencing null.
const ControlEntry& Entry(int id) {
    const ControlEntry* entry = FindControlEntry(id);
    EXPECT_NE(entry, nullptr) << id;
    static const ControlEntry none;
    return entry ? *entry : none;
}

// Open-state predicate handed to LayoutColumn, HeadersToCloseOnOpen and PlanMainWindow: a header
// counts as open exactly when its id is in the set.
struct Headers {
    std::set<int> open;
    bool operator()(int h) const { return open.contains(h); }
};

// Maps each placed section's header to its top. A header placed twice would keep only its last
// top, because map assignment overwrites.
std::map<int, int> Tops(const std::set<int>& open, bool sensorPage) {
    std::map<int, int> tops;
    for (const PlacedSection& p : LayoutColumn(Headers{open}, sensorPage))
        tops[p.header] = p.top;
    return tops;
}

TEST(MainWindowLayout, EdgesAreScaledAndTruncatedSeparately) {
    const BaseRect mouse = Entry(3400).rect;
    struct Case {
        float scale;
        Rect expected;
    };
    // Each edge is scaled and truncated on its own, not the width. At 1.5 the base rect
    // 437,171,837,571 gives 655.5, 256.5, 1255.5 and 856.5, truncated to 655, 256, 1255 and 856.
    for (const Case& c : {Case{1.0f, {437, 171, 837, 571}}, Case{1.5f, {655, 256, 1255, 856}},
                          Case{2.0f, {874, 342, 1674, 1142}}}) {
        EXPECT_EQ(ScaleRect({0, 0}, mouse, c.scale), c.expected) << c.scale;
    }
    // The client origin is added before scaling.
    EXPECT_EQ(ScaleEdge(1, 437, 1.5f), 657);
}

TEST(MainWindowLayout, PanelsScaleWidthAndHeightOnTheirOwn) {
    // (36, 89) 413 x 284 at 1.5: 54, 133, width 619, height 426.
    EXPECT_EQ(ScalePanel(LeftPanels()[0], 1.5f), (Rect{54, 133, 54 + 619, 133 + 426}));
    // Base panel 846, 89, 262 by 196 at 2.0. Here the right and bottom are left plus scaled width
    // and top plus scaled height, unlike ScaleRect, which scales the far edges themselves.
    EXPECT_EQ(ScalePanel(FixedSectionPanel(), 2.0f), (Rect{1692, 178, 1692 + 524, 178 + 392}));
}

TEST(MainWindowLayout, FirstIdentifier3400IsTheFirstMouseView) {
    const ControlEntry& first = Entry(3400);
    EXPECT_EQ(first.pictures.front(), u"mouse/mouse_nr.png");
    EXPECT_EQ(first.display, Display::Shown);
    const auto& all = MainWindowControls();
    // Id 3400 is shared by twenty entries, so Entry(3400) returns only the first of them, the top
    // view.
    const auto count = std::count_if(all.begin(), all.end(), [](const ControlEntry& s) {
        return s.id == 3400;
    });
    EXPECT_EQ(count, 2 + 2 + 16); // two views, two never-shown pictures, sixteen badges
    // Each of the two view roles occurs once in the whole table, not just once among the 3400
    // entries.
    for (ControlRole role : {ControlRole::TopView, ControlRole::SideView})
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [role](const ControlEntry& s) {
                                    return s.role == role;
                                }),
                  1);
    EXPECT_EQ(first.role, ControlRole::TopView);
}

TEST(MainWindowLayout, EveryControlIsInAValidListAndSectionControlsFollowTheirHeaders) {
    std::set<int> lists;
    int lastList = 0;
    for (const ControlEntry& s : MainWindowControls()) {
        ASSERT_GE(s.list, 0);
        ASSERT_LE(s.list, 8);
        lists.insert(s.list);
        // Lists are created in the order 0, 1, 2, 3, 4, 5, 6, 8, 7.
        const auto rank = [](int l) {
            return l == 8 ? 7 : l == 7 ? 8 : l;
        };
        EXPECT_GE(rank(s.list), rank(lastList)) << s.id;
        lastList = s.list;
    }
    // All nine lists, 0 through 8, hold at least one control.
    EXPECT_EQ(lists.size(), 9u);
}

TEST(MainWindowLayout, ButtonControlsAndBadges) {
    // The sixteen key controls 2013 to 2028 share one kind, message, fixed text and width.
    for (int id = 2013; id <= 2028; ++id) {
        const ControlEntry& s = Entry(id);
        EXPECT_EQ(s.kind, ControlKind::ComboButton);
        EXPECT_EQ(s.message, 1028);
        EXPECT_EQ(s.fixedText, u"Disable");
        EXPECT_EQ(s.rect.width, 162);
    }
    EXPECT_EQ(Entry(2026).rect.y, 341); // key 13 is the ninth row
    // Badge 2 sits left of control 2021, one pixel lower.
    const auto& all = MainWindowControls();
    // The badges share id 3400 with the views, so the badge is found by its first picture name
    // instead.
    const auto badge = std::find_if(all.begin(), all.end(), [](const ControlEntry& s) {
        return !s.pictures.empty() && s.pictures[0] == u"mouse/serial_number2.png";
    });
    ASSERT_NE(badge, all.end());
    EXPECT_EQ(badge->rect.x, 44);
    EXPECT_EQ(badge->rect.y, 139);
    EXPECT_EQ(badge->rect.width, 20);
}

TEST(MainWindowLayout, DisplayFlagsOfTheTable) {
    struct Case {
        int id;
        Display display;
    };
    for (const Case& c : {Case{3409, Display::NotShownAtStart},
                          {3024, Display::NotShownAtStart},
                          {3011, Display::NotShownAtStart},
                          {3012, Display::NeverShown},
                          {3100, Display::NeverShown},
                          {2049, Display::NeverShown},
                          {3266, Display::NeverShown},
                          {3307, Display::NeverShown},
                          {3285, Display::NeverShown},
                          {3265, Display::Shown},
                          {3110, Display::NeverShown},
                          {2043, Display::NeverShown},
                          {3330, Display::Shown},
                          {3040, Display::NotShownAtStart}}) {
        EXPECT_EQ(Entry(c.id).display, c.display) << c.id;
    }
    // These controls are created disabled.
    for (int id : {3008, 3007, 3010})
        EXPECT_TRUE(Entry(id).disabled) << id;
    for (int id : {3001, 3014, 3008, 2049})
        EXPECT_TRUE(Entry(id).repaintsWindow) << id;
    EXPECT_FALSE(Entry(3120).repaintsWindow);
    EXPECT_TRUE(Entry(3502).reportsMoves);
    EXPECT_FALSE(Entry(2062).reportsMoves);
    EXPECT_TRUE(Entry(3001).checked);
    EXPECT_TRUE(Entry(3002).checked);
    EXPECT_FALSE(Entry(3004).checked);
    EXPECT_EQ(Entry(3021).textSuffix, u":2.1.14");
    // Font heights at scale 1.5 are checked per entry, since three fonts give three different
    // pixel heights.
    EXPECT_EQ(FontHeight(Entry(3405).font, 1.5f), 24);
    EXPECT_EQ(FontHeight(Entry(3503).font, 1.5f), 27);
    EXPECT_EQ(FontHeight(Entry(3290).font, 1.5f), 16);
}

TEST(MainWindowColumn, HeaderTopsFollowTheOpenSections) {
    struct Case {
        std::set<int> open;
        bool sensorPage;
        std::map<int, int> tops;
    };
    // Closed headers step by 30. An open 3001 adds its 196-unit panel (64 + 30 + 196 = 290), and
    // an open 3002 adds its 80-unit panel (290 + 30 + 80 = 400). The sensor page inserts 3011
    // between 3004 and 3003.
    const std::vector<Case> cases{
        {{3001, 3002},
         false,
         {{3001, 64}, {3002, 290}, {3004, 400}, {3003, 430}, {3014, 460}, {3013, 490}}},
        {{3002},
         false,
         {{3001, 64}, {3002, 94}, {3004, 204}, {3003, 234}, {3014, 264}, {3013, 294}}},
        {{},
         true,
         {{3001, 64}, {3002, 94}, {3004, 124}, {3011, 154}, {3003, 184}, {3014, 214}, {3013, 244}}},
        // A checked 3012 adds its panel although it has no place.
        {{3012},
         false,
         {{3001, 64}, {3002, 94}, {3004, 124}, {3003, 239}, {3014, 269}, {3013, 299}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tops(c.open, c.sensorPage), c.tops);
    // With 3001 and 3004 open, 3004 sits at 320. Four closed steps of 30 reach 440, so 620 leaves
    // 180 units for the open 3004 body.
    EXPECT_EQ(Tops({3001, 3004}, true).at(3013), 620);
}

TEST(MainWindowColumn, HeaderAndControlsAtEachScale) {
    // The start state: 3002 at 290, its body at 315.
    EXPECT_EQ(HeaderRect(290, 2.0f), (Rect{1692, 580, 2216, 630}));
    // The header is 25 units tall: 290 to 315 at 1.0, doubled to 580 to 630 at 2.0.
    EXPECT_EQ(HeaderRect(290, 1.0f), (Rect{846, 290, 1108, 315}));
    const SectionPlacement& selector = Sections()[1].placements[0];
    ASSERT_EQ(selector.id, 3120);
    // The selector offset is 40 right and 11 down from the body top 315, with size 189 by 25. At
    // 1.5, 1075 and 351 become 1612.5 and 526.5, truncated to 1612 and 526.
    EXPECT_EQ(PlaceInSection(315, selector.offset, 1.0f), (Rect{886, 326, 1075, 351}));
    EXPECT_EQ(PlaceInSection(315, selector.offset, 1.5f), (Rect{1329, 489, 1612, 526}));
}

TEST(MainWindowColumn, SixPollingRatesFillThreeRowsOfTwo) {
    const auto polling = Sections()[2].placements;
    // OffsetFor picks the offset by the number passed in; the same rate tile gets different x
    // values for 8 and 4.
    const auto at = [&](int id, int cls) {
        for (const SectionPlacement& p : polling)
            if (p.id == id)
                return p.OffsetFor(cls);
        // An id missing from the placements yields an empty rect, so its x checks fail instead of
        // crashing.
        return BaseRect{};
    };
    EXPECT_EQ(at(3039, 8).x, 120);
    EXPECT_EQ(at(3039, 4).x, 185);
    EXPECT_EQ(at(3151, 4).x, 130);
    EXPECT_EQ(at(3038, 4).x, 55);
}

// The caption has a band of its own between the rows of tiles: no tile lies under it, so a click
// on it selects no rate by surprise, and the tiles and the caption share one centre line.
TEST(MainWindowColumn, PictureCaptionLiesBetweenTheRowsOfTiles) {
    const auto polling = Sections()[2].placements;
    const auto rect = [&](int id) {
        for (const SectionPlacement& p : polling)
            if (p.id == id) {
                // Uses the offsets for 1 throughout.
                const BaseRect& r = p.OffsetFor(1);
                return Rect{r.x, r.y, r.x + r.width, r.y + r.height};
            }
        return Rect{};
    };
    const auto overlap = [](const Rect& a, const Rect& b) {
        // Touching edges do not count: only a non-empty intersection is an overlap.
        return !a.Intersect(b).IsEmpty();
    };
    // 125 and 1000 on top, 250 and 500 below.
    const Rect top{rect(3030).left, rect(3030).top, rect(3033).right, rect(3033).bottom};
    const Rect bottom{rect(3031).left, rect(3031).top, rect(3032).right, rect(3032).bottom};
    for (int caption = 3142; caption <= 3145; ++caption) {
        const Rect c = rect(caption);
        for (int tile = 3030; tile <= 3033; ++tile)
            EXPECT_FALSE(overlap(c, rect(tile))) << caption << " over " << tile;
        EXPECT_GE(c.top, top.bottom);
        EXPECT_LE(c.bottom, bottom.top);
        // Equal sums of left and right mean equal centres, without halving and losing an odd
        // pixel.
        EXPECT_EQ(c.left + c.right, top.left + top.right) << "centred under the top row";
    }
    for (int a = 3030; a <= 3033; ++a)
        for (int b = a + 1; b <= 3033; ++b)
            EXPECT_FALSE(overlap(rect(a), rect(b))) << a << " and " << b;
    // The lower row must end within the section's panel height.
    EXPECT_LE(bottom.bottom, Sections()[2].panelHeight) << "inside the panel";
}

TEST(SectionRule, OpeningKeepsTheHighestPriorityOpenSection) {
    struct Case {
        int opened;
        std::set<int> openBefore;
        std::set<int> openAfter;
    };
    const std::vector<Case> cases{
        {3004, {3001, 3002}, {3001, 3004}},
        {3001, {3013, 3014}, {3001, 3013, 3014}},
        {3013, {3014, 3003}, {3013, 3003}},
        {3002, {}, {3002}},
    };
    for (const Case& c : cases) {
        std::set<int> open = c.openBefore;
        // The opened header is inserted before asking, so the predicate already sees it open when
        // HeadersToCloseOnOpen chooses what to close.
        open.insert(c.opened);
        for (int h : HeadersToCloseOnOpen(c.opened, Headers{open}))
            open.erase(h);
        EXPECT_EQ(open, c.openAfter) << c.opened;
    }
}

TEST(ButtonPage, ViewFollowsTheLastPointedKey) {
    ButtonPageHighlight page;
    EXPECT_FALSE(page.SecondView());
    page.PointerEntered(7); // control 2020
    EXPECT_TRUE(page.SecondView());
    // Leaving a key clears the highlight but keeps the view of the last key entered; only entering
    // another key switches the view back.
    page.PointerLeft();
    EXPECT_EQ(page.Highlighted(), 0);
    EXPECT_TRUE(page.SecondView());
    page.PointerEntered(6); // control 2019
    EXPECT_EQ(page.Highlighted(), 7);
    EXPECT_FALSE(page.SecondView());
}

TEST(ButtonPage, PopupMovesUpToStayAboveTheWindowBottom) {
    const Rect control{278, 283, 440, 304};
    // The pop-up opens at the control's right edge and top. At 300 tall, 283 + 300 = 583 fits
    // within 740. At 500, 783 overflows, so the top moves to 740 − 500 = 240. At 900 even 0 would
    // overflow, and the top is clamped at 0.
    EXPECT_EQ(PopupOrigin(control, {162, 300}, 740), (Point{440, 283}));
    EXPECT_EQ(PopupOrigin(control, {162, 500}, 740), (Point{440, 240}));
    EXPECT_EQ(PopupOrigin(control, {162, 900}, 740), (Point{440, 0}));
}

TEST(ButtonPage, HoverMessagesChooseSubLists) {
    EXPECT_EQ(SubmenuOfHoverMessage(0x410), ButtonSubmenu::Dpi);
    EXPECT_EQ(SubmenuOfHoverMessage(0x482), ButtonSubmenu::DpiLock);
    // None names an item without a sub-list, whereas nullopt marks a message the mapping does not
    // cover.
    EXPECT_EQ(SubmenuOfHoverMessage(0x409), ButtonSubmenu::None);
    EXPECT_EQ(SubmenuOfHoverMessage(0x411), std::nullopt);
    EXPECT_EQ(SubmenuDismissMessage(ButtonSubmenu::Office), 0x48Au);
}

} // namespace

namespace {

// Returns the first rect with the id, or null. The pointer refers into the vector and is valid
// only while the vector lives.
const Rect* Find(const std::vector<std::pair<int, Rect>>& rects, int id) {
    for (const auto& [key, rect] : rects)
        if (key == id)
            return &rect;
    return nullptr;
}

TEST(MainWindowPlan, StartStateAtEachScale) {
    struct Case {
        float scale;
        Rect lightingPanel;
        Rect selector;
        Rect header3002;
    };
    // The client origin is 0,0, so plan rects equal scaled base rects.
    const Rect client{0, 0, 1127, 740};
    for (const Case& c :
         {Case{1.0f, {846, 315, 1108, 395}, {886, 326, 1075, 351}, {846, 290, 1108, 315}},
          Case{1.5f,
               {1269, 472, 1269 + 393, 472 + 120},
               {1329, 489, 1612, 526},
               {1269, 435, 1662, 472}},
          Case{2.0f, {1692, 630, 2216, 790}, {1772, 652, 2150, 702}, {1692, 580, 2216, 630}}}) {
        const ColumnPlan plan = PlanMainWindow(Headers{{3001, 3002}}, false, 1, c.scale, client);
        // Four left panels, the DPI panel, the lighting panel.
        ASSERT_EQ(plan.panels.size(), 6u) << c.scale;
        EXPECT_EQ(plan.panels[5], c.lightingPanel) << c.scale;
        ASSERT_NE(Find(plan.controls, 3120), nullptr);
        EXPECT_EQ(*Find(plan.controls, 3120), c.selector) << c.scale;
        EXPECT_EQ(*Find(plan.headers, 3002), c.header3002) << c.scale;
        // Without the sensor page, no 3011 header is planned.
        EXPECT_EQ(Find(plan.headers, 3011), nullptr);
    }
}

TEST(MainWindowPlan, ClosingDpiDropsItsPanelAndClosedSectionsStillPlaceControls) {
    // On the sensor page with only 3002 open: 3004 at 94 + 30 + 80 = 204, then 3011 at 234.
    const ColumnPlan plan = PlanMainWindow(Headers{{3002}}, true, 1, 1.0f, {0, 0, 1127, 740});
    EXPECT_EQ(plan.panels.size(), 5u);
    EXPECT_EQ(Find(plan.headers, 3002)->top, 94);
    EXPECT_EQ(Find(plan.headers, 3011)->top, 234);
    // The pairing section is closed; its button still gets its place below the header.
    const Rect* pairing = Find(plan.controls, 2054);
    ASSERT_NE(pairing, nullptr);
    // The pairing button sits 30 below its 25-unit header and 96 right of the column's left edge
    // 846.
    EXPECT_EQ(pairing->top, Find(plan.headers, 3013)->top + 25 + 30);
    EXPECT_EQ(pairing->left, 846 + 96);
}

} // namespace

namespace {

TEST(ButtonMenuSession, SubListsOpenAndCloseWithTheHoveredItem) {
    ButtonMenuSession menu;
    // Hover reports only changes: nullopt without an open menu, when nothing is open to close, or
    // when the item is unchanged.
    EXPECT_EQ(menu.Hover(0x410), std::nullopt); // no menu open
    menu.Open(2020);
    EXPECT_EQ(menu.Hover(0x409), std::nullopt); // nothing open to close
    EXPECT_EQ(menu.Hover(0x410), ButtonSubmenu::Dpi);
    EXPECT_EQ(menu.Hover(0x410), std::nullopt); // still the same item
    EXPECT_EQ(menu.Hover(0x482), ButtonSubmenu::DpiLock);
    // Moving to an item without a sub-list while one is open reports None, which closes it.
    EXPECT_EQ(menu.Hover(0x409), ButtonSubmenu::None);
    // Choose returns the control the menu was opened for and ends the session.
    EXPECT_EQ(menu.Choose(), 2020);
    EXPECT_FALSE(menu.IsOpen());
}

TEST(ButtonMenuSession, DismissalEndsTheSessionOnlyWhenNoSubListTookOver) {
    ButtonMenuSession menu;
    menu.Open(2013);
    menu.Hover(0x413);
    // While a sub-list is open, a main-menu dismissal is ignored and the session stays open.
    EXPECT_FALSE(menu.MainDismissed()); // the sub-list took the activation
    EXPECT_TRUE(menu.IsOpen());
    // Dismissing the sub-list for a return to the function menu returns false and clears the
    // sub-list. The following main dismissal then ends the session.
    EXPECT_FALSE(menu.SubmenuDismissed(true)); // back on the function menu
    EXPECT_EQ(menu.Submenu(), ButtonSubmenu::None);
    EXPECT_TRUE(menu.MainDismissed());
    EXPECT_FALSE(menu.IsOpen());

    menu.Open(2014);
    menu.Hover(0x488);
    // Dismissing the sub-list by a click elsewhere returns true and ends the whole session at
    // once.
    EXPECT_TRUE(menu.SubmenuDismissed(false)); // clicked elsewhere
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_FALSE(menu.MainDismissed()); // a late dismissal of the closed menu changes nothing
}

} // namespace

namespace {

TEST(MainWindowLayout, SectionsInColumnOrderWithTheirLists) {
    std::vector<std::pair<int, int>> sections;
    for (const SectionRow& s : Sections())
        sections.emplace_back(s.header, s.list);
    // Column order differs from list order: 3003 with list 3 comes after 3012, and 3014 (list 8)
    // precedes 3013 (list 7).
    const std::vector<std::pair<int, int>> expected{{3001, 1}, {3002, 2}, {3004, 4}, {3011, 5},
                                                    {3012, 6}, {3003, 3}, {3014, 8}, {3013, 7}};
    EXPECT_EQ(sections, expected);
    EXPECT_EQ(FindSection(3008), nullptr); // a left header opens nothing
    // Every section list holds controls.
    for (const auto& [header, list] : expected) {
        const auto& all = MainWindowControls();
        // The init-capture copies the structured binding, which a plain capture cannot name before
        // C++20.
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [list = list](const ControlEntry& c) {
            return c.list == list;
        })) << header;
    }
}

} // namespace

namespace {

// Placed controls and radios belong to their section's list; placed controls are made at the
// size of their place unless the page resizes them there (the polling captions).
TEST(MainWindowSections, PlacementsAndRadiosNameControlsOfTheirSection) {
    for (const SectionRow& section : Sections()) {
        for (const SectionPlacement& place : section.placements) {
            const ControlEntry& entry = Entry(place.id);
            EXPECT_EQ(entry.list, section.list) << place.id;
            // Every placed control has a positive size of its own.
            EXPECT_GT(entry.rect.width, 0) << place.id;
            EXPECT_GT(entry.rect.height, 0) << place.id;
        }
        for (const SectionRadio& radio : section.radios) {
            EXPECT_EQ(Entry(radio.id).kind, ControlKind::RadioButton) << radio.id;
            EXPECT_EQ(Entry(radio.id).list, section.list) << radio.id;
            // A radio's own bits must lie within its group mask.
            EXPECT_EQ(radio.bits.own & ~radio.bits.group, 0u) << radio.id;
        }
    }
    EXPECT_EQ(Entry(3120).rect.width, 189);
    EXPECT_EQ(Entry(3120).rect.height, 25);
    // 3142 is narrower than its place; the page resizes the captions when placing them.
    EXPECT_EQ(Entry(3142).rect.width, 47) << "made narrower than its place";
}

TEST(MainWindowSections, StartWordSelectsOneRadioOfEachGroup) {
    RadioGroupState state;
    state.SetWord(RadioGroup::WordAtStart);
    std::set<int> selected;
    for (const SectionRow& section : Sections())
        for (const SectionRadio& radio : section.radios)
            if (state.IsSelected(radio.bits))
                selected.insert(radio.id);
    // The start word selects exactly these four radios across all sections, one per group.
    EXPECT_EQ(selected, (std::set<int>{3039, 2009, 3033, 3511}));
    // A radio built with no group is never selected.
    EXPECT_FALSE(state.IsSelected(SectionRadioBits(9999))) << "no group";
}

} // namespace

namespace {

TEST(PageBindings, EachBindsAControlOfItsKindToOneField) {
    for (const PageBinding& b : PageBindings()) {
        // Maps each binding kind to the control kind it must be bound to.
        const auto kind = [&] {
            switch (b.kind) {
            case BindingKind::Switch:
                return ControlKind::CheckButton;
            case BindingKind::Slider:
                return ControlKind::Slider;
            case BindingKind::Dial:
                return ControlKind::PowerManageButton;
            case BindingKind::ValueText:
                return ControlKind::ComboButton;
            case BindingKind::Label:
                return ControlKind::StaticText;
            }
            // Reached only for a value outside the enumerators; such a binding expects a static
            // image.
            return ControlKind::StaticImage;
        }();
        EXPECT_EQ(Entry(b.control).kind, kind) << b.control;
        // Exactly one of the three field pointers must be set.
        EXPECT_EQ(int(b.flag != nullptr) + int(b.number != nullptr) + int(b.text != nullptr), 1)
            << b.control;
    }
}

} // namespace
