/*
 * Tests drive the profile list popup of the main window: choosing rows, the list button, the
 * right-click action menu and its import, export, rename and delete actions. ProfileList maps list
 * items and menu rows to pixel points and runs a menu action by a right release on the row, a
 * click in the menu and a 100 ms advance. It reads settings back from the settings file on disk
 * and turns a record into file bytes, so two records compare equal only when their files would be
 * identical. Each test checks the show list, the records, the slot files, the frames sent and the
 * modal dialogs shown.
 */
#include "ProgramRun.h"
#include "SettingsTestSupport.h"
#include "device/StatusReport.h"
#include "mainwnd/MainWindowIds.h"
#include "platform/headless/HeadlessEdit.h"
#include "settings/ProfileFile.h"
#include "text/TextFormat.h"
#include "ui/CComboButton.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

using settings_test::ReadBytes;

namespace {

// The profile list and its action menu: rows of 25 and 22 pixels below a pixel of frame.
constexpr int kListRow = 25;
// Menu rows are 22 pixels high, below one pixel of frame.
constexpr int kMenuRow = 22;
// The fill colour read from the row of the current profile.
constexpr uint32_t kCurrentRowFill = 0x000078;
// Windows virtual-key codes for Return and Escape.
constexpr int kVkReturn = 0x0D;
constexpr int kVkEscape = 0x1B;

// Menu rows from the top, starting at 1, so RunAction places row n at (n - 1) * kMenuRow.
enum MenuRow { Import = 1, Export, Edit, Delete };

struct ProfileList : apptest::ProgramRun {
    SettingsStore& Settings() { return *model.settings; }

    WindowId OpenList() {
        ClickControl(kProfileListButton);
        // The newly opened popup is the last entry in the platform's window list.
        const WindowId list = platform.Windows().back();
        EXPECT_EQ(platform.Kind(list), WindowKind::PopupList);
        return list;
    }
    // Middle of list item n: one frame pixel, then (n - 1) rows, then half a row. E.g. item 3
    // gives y = 1 + 50 + 12 = 63.
    static Point ListRow(int item) { return {115, 1 + (item - 1) * kListRow + 12}; }
    // Item 2 + k is position k of the show list.
    void ChooseRow(WindowId list, int item) {
        platform.MouseMove(list, ListRow(item));
        platform.Click(list, ListRow(item));
    }
    // Right release on the profile's row, then the action in its menu; timer 60 runs it.
    void RunAction(int position, MenuRow action) {
        const WindowId list = OpenList();
        platform.MouseMove(list, ListRow(position + 2));
        platform.RightUp(list, ListRow(position + 2));
        const WindowId menu = platform.Windows().back();
        ASSERT_NE(menu, list) << "no action menu";
        // Middle of the action's menu row, e.g. Delete (4) gives y = 1 + 66 + 11 = 78.
        const Point row{80, 1 + (action - 1) * kMenuRow + 11};
        platform.MouseMove(menu, row);
        platform.Click(menu, row);
        EXPECT_FALSE(platform.IsWindow(list)) << "a choice closes the popups";
        // 100 ms is enough for the action timer to fire.
        platform.AdvanceMs(100);
    }
    void SetShowList(std::vector<unsigned> list, unsigned count) {
        // Writes each position first, then the count of shown profiles.
        for (size_t k = 0; k < list.size(); ++k)
            Settings().SetProfileShowList(k, list[k]);
        Settings().SetProfileShowCount(count);
    }
    std::vector<unsigned> ShowList() {
        std::vector<unsigned> list;
        for (size_t k = 0; k < 5; ++k)
            list.push_back(Settings().GetProfileShowList(k));
        return list;
    }
    // The value of a setting as the settings file holds it.
    std::u16string Saved(std::u16string_view key) {
        std::array<TextPair, SettingsStore::kPairCount> pairs;
        EXPECT_TRUE(SettingsStore::ReadPairs(fs::path(Settings().SettingsPath()), pairs));
        for (const TextPair& pair : pairs)
            if (pair.key == key)
                return pair.value;
        return u"(none)";
    }
    fs::path Slot(size_t profile) { return fs::path(Settings().ProfileSlotPath(profile)); }
    // The record as its file would hold it.
    std::string Written(size_t profile) {
        // Each call overwrites the same scratch file and returns its bytes.
        const fs::path file = base / "written.psf";
        EXPECT_TRUE(ProfileFile::Write(model.profiles[profile], file));
        return ReadBytes(file);
    }
};

} // namespace

TEST_F(ProfileList, ChoosingEachShownProfileSwitchesTheMouseToItsIndexAndBlocks) {
    // All five profiles are shown, in the order 3, 0, 4, 1, 2.
    SetShowList({3, 0, 4, 1, 2}, 5);
    for (unsigned p = 0; p < 5; ++p) {
        model.profiles[p].Keys[2].Name = u"Key of " + TextFormat::Dec(p);
        // Each profile gets its own key name and button bytes, e.g. profile 3 gets 0x10, 0x13,
        // 0x00, so both the page refresh and the sent table can be traced to that profile.
        model.profiles[p].Keys[2].Value = ButtonFunction{{0x10, uint8_t(0x10 + p), 0x00}};
    }
    for (int position = 0; position < 5; ++position) {
        const unsigned profile = ShowList()[size_t(position)];
        mouse.ClearFrames();
        modals.clear();
        ChooseRow(OpenList(), position + 2);
        EXPECT_EQ(Settings().GetCurrentProfile(), profile);
        // Choosing a profile sets the status reader to skip kSkipAfterSwitch reports.
        EXPECT_EQ(main->Shell().Session().Status().skipReports,
                  StatusReportReader::kSkipAfterSwitch);
        const auto* key = dynamic_cast<const CComboButton*>(main->Dialog().FindControl(2015));
        EXPECT_EQ(key->ValueText(), u"Key of " + TextFormat::Dec(profile)) << "pages refreshed";
        EXPECT_TRUE(SentCommands().empty()) << "sent by timer 30";

        platform.AdvanceMs(20);
        const auto sent = SentCommands();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), "SwitchProfile");
        EXPECT_EQ(mouse.Firmware().profile, profile);
        // Each switch sends exactly two button table frames.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "SetButtonTable"), 2);
        EXPECT_EQ(mouse.Firmware().buttons[2],
                  (std::array<uint8_t, 3>{0x10, uint8_t(0x10 + profile), 0}));
        EXPECT_EQ(modals, std::vector<std::u16string>{u"progress"});
    }
}

TEST_F(ProfileList, HeaderAndHiddenRowsCannotBeChosenAndTheCurrentOneIsMarked) {
    Settings().SetCurrentProfile(1);
    const WindowId list = OpenList();
    // One header row and five profile rows, plus two frame pixels: 2 + 150 = 152.
    EXPECT_EQ(platform.WindowRect(list).Height(), 2 + 6 * kListRow);
    EXPECT_EQ(platform.Pixel(list, {3, ListRow(3).y}), kCurrentRowFill) << "profile 1";
    EXPECT_NE(platform.Pixel(list, {3, ListRow(2).y}), kCurrentRowFill);
    // Item 1 is the header; items 5 and 6 are positions 3 and 4, which lie beyond the show count
    // of 3. Clicking any of them leaves the list open.
    for (int item : {1, 5, 6}) {
        ChooseRow(list, item);
        EXPECT_TRUE(platform.IsWindow(list)) << "item " << item;
    }
    EXPECT_EQ(Settings().GetCurrentProfile(), 1u);
    platform.AdvanceMs(20);
    EXPECT_TRUE(SentCommands().empty());
}

TEST_F(ProfileList, ThePressThatFindsTheListOpenOnlyClosesIt) {
    const WindowId first = OpenList();
    // A second press of the list button closes the open list and does not open it again; the next
    // press gives a new window.
    ClickControl(kProfileListButton);
    EXPECT_FALSE(platform.IsWindow(first));
    EXPECT_EQ(platform.Kind(platform.Windows().back()), WindowKind::Main) << "not opened again";
    const WindowId again = OpenList();
    EXPECT_NE(again, first);
}

TEST_F(ProfileList, TheListStaysWhileItsMenuIsUpAndGoesWithItElsewhere) {
    const WindowId list = OpenList();
    platform.MouseMove(list, ListRow(3));
    platform.RightUp(list, ListRow(3));
    const WindowId menu = platform.Windows().back();
    ASSERT_EQ(platform.Kind(menu), WindowKind::PopupList);
    EXPECT_EQ(platform.WindowRect(menu).left, platform.WindowRect(list).right) << "beside it";
    // The menu sits at the list's right edge, with its top level with the top of item 3: 1 + 2 *
    // 25.
    EXPECT_EQ(platform.WindowRect(menu).top, platform.WindowRect(list).top + 1 + 2 * kListRow);
    // The list survives losing activation to its menu, but both close once the menu loses
    // activation to the main window.
    platform.Deactivate(list);
    EXPECT_TRUE(platform.IsWindow(list)) << "the menu took the activation";
    platform.MouseMove(main->Window(), {600, 300});
    platform.Deactivate(menu);
    EXPECT_FALSE(platform.IsWindow(menu));
    EXPECT_FALSE(platform.IsWindow(list));
}

TEST_F(ProfileList, DeletingMovesTheProfileToTheEndAndKeepsItsRecordAndFile) {
    const std::string record = Written(1);
    const std::string file = ReadBytes(Slot(1));
    RunAction(1, Delete);
    // Profile 1 moves to the end and the show count drops from 3 to 2, while its record and slot
    // file stay as they were.
    EXPECT_EQ(ShowList(), (std::vector<unsigned>{0, 2, 3, 4, 1}));
    EXPECT_EQ(Settings().GetProfileShowCount(), 2u);
    EXPECT_EQ(Written(1), record);
    EXPECT_EQ(ReadBytes(Slot(1)), file);
    EXPECT_EQ(Saved(u"ProfileShowCount"), u"2");
    EXPECT_EQ(Saved(u"ProfileShowList4"), u"1");
    EXPECT_TRUE(modals.empty());
}

TEST_F(ProfileList, TheCurrentProfileCannotBeDeleted) {
    // Position 0 holds the current profile, so it is refused with an attention message and the
    // show list and count stay unchanged.
    RunAction(0, Delete);
    EXPECT_EQ(modals, std::vector<std::u16string>{Attention(kTextCurrentNotDeleted)});
    EXPECT_EQ(ShowList(), (std::vector<unsigned>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Settings().GetProfileShowCount(), 3u);
}

TEST_F(ProfileList, RenameRefusesAnEmptyNameAndStaysOpenThenTakesTheNewOne) {
    const std::u16string before = model.profiles[2].SettingPairs[0].value;
    // Runs when the rename dialog opens. The edit starts with the old name, the caret at its end
    // and the focus. Return with an empty name is refused, Escape is ignored, and then the new
    // name is taken.
    dialogs.push_back([&](WindowId w) {
        HeadlessEdit* edit = platform.FindEdit(w, 2017);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->Text(), before);
        EXPECT_EQ(edit->Caret(), before.size()) << "the caret at the end";
        EXPECT_TRUE(edit->HasFocus());
        edit->SetText(u"");
        platform.KeyDown(w, kVkReturn);
        EXPECT_TRUE(platform.IsWindow(w)) << "the dialog stays open";
        EXPECT_EQ(model.profiles[2].SettingPairs[0].value, before);
        platform.KeyDown(w, kVkEscape);
        EXPECT_TRUE(platform.IsWindow(w)) << "Escape does nothing";
        edit->SetText(u"Raid night");
        platform.KeyDown(w, kVkReturn);
    });
    RunAction(2, Edit);
    // The dialog is followed by attention message 147.
    EXPECT_EQ(modals, (std::vector<std::u16string>{u"dialog", Attention(147)}));
    EXPECT_EQ(model.profiles[2].SettingPairs[0].value, u"Raid night");
    ProfileSettings saved;
    ASSERT_TRUE(ProfileFile::Read(saved, Slot(2)));
    EXPECT_EQ(saved.SettingPairs[0].value, u"Raid night");
}

TEST_F(ProfileList, CancelledRenameChangesNothing) {
    const std::string file = ReadBytes(Slot(2));
    dialogs.push_back([&](WindowId w) {
        platform.FindEdit(w, 2017)->SetText(u"Unused");
        // Ending the dialog with result 2 discards the typed name, leaving both the record and its
        // slot file unchanged.
        platform.EndModal(w, 2);
    });
    RunAction(2, Edit);
    EXPECT_NE(model.profiles[2].SettingPairs[0].value, u"Unused");
    EXPECT_EQ(ReadBytes(Slot(2)), file);
}

TEST_F(ProfileList, ExportThenImportRoundTripsByteForByteAndSendsNothing) {
    ProfileSettings& current = model.profiles[0];
    current.Keys[5].Name = u"Exported key";
    current.Keys[5].Value = ButtonFunction{{0x10, 0x04, 0x00}};
    current.XYSettingX[1] = 0x0123;
    current.SettingPairs[0].value = u"Exported";
    const fs::path exported = base / "exported.psf";
    platform.SetSaveFileAnswer(exported.u16string());
    RunAction(0, Export);
    ASSERT_EQ(platform.FileDialogs().size(), 1u);
    const FileDialogRecord& dialog = platform.FileDialogs()[0];
    EXPECT_TRUE(dialog.save);
    EXPECT_EQ(dialog.request.title, model.texts.Get(kTextProfileExport));
    EXPECT_EQ(dialog.request.extension, u"psf");
    // Export writes the file with no .tmp file left beside it, and its bytes match the record's
    // own serialized form.
    EXPECT_EQ(dialog.request.initialName, u".psf");
    const std::string file = ReadBytes(exported);
    EXPECT_EQ(file, Written(0));
    EXPECT_FALSE(fs::exists(base / "exported.psf.tmp"));

    // The profile is reset and renamed so that only the import can bring the exported values back.
    current = ProfileSettings{};
    current.SettingPairs[0].value = u"Changed meanwhile";
    mouse.ClearFrames();
    platform.SetOpenFileAnswer(exported.u16string());
    RunAction(0, Import);
    EXPECT_EQ(platform.FileDialogs().back().request.title, model.texts.Get(kTextProfileImport));
    EXPECT_FALSE(platform.FileDialogs().back().save);
    EXPECT_EQ(Written(0), file);
    // The import saves the profiles, so slot 0 holds the imported bytes.
    EXPECT_EQ(ReadBytes(Slot(0)), file) << "all profiles are saved";
    const auto* key = dynamic_cast<const CComboButton*>(main->Dialog().FindControl(2018));
    EXPECT_EQ(key->ValueText(), u"Exported key") << "the pages show it at once";
    platform.AdvanceMs(1000);
    // Even after 1000 ms no frame goes out, because the imported profile is not sent by itself.
    EXPECT_TRUE(SentCommands().empty()) << "an import is sent with the next change";
}

TEST_F(ProfileList, ADamagedOrMissingFileIsRefusedAndChangesNothing) {
    const fs::path good = base / "good.psf";
    model.profiles[2].SettingPairs[0].value = u"Kept";
    ASSERT_TRUE(ProfileFile::Write(model.profiles[2], good));
    const std::string content = ReadBytes(good);
    const fs::path damaged = base / "damaged.psf";
    // Keeps only the first half of a valid file, making it damaged.
    std::ofstream(damaged, std::ios::binary) << content.substr(0, content.size() / 2);
    const std::string damagedBytes = ReadBytes(damaged);
    model.profiles[2].SettingPairs[0].value = u"Before import";
    // Saved before the baselines are taken, so a refused import must leave these files exactly as
    // they are now.
    model.SaveAll();
    const std::string record = Written(2);
    const std::string slot = ReadBytes(Slot(2));
    const std::string config = ReadBytes(fs::path(Settings().SettingsPath()));

    // A damaged file and a missing file must each be refused, leaving the record, the slot file
    // and the settings file unchanged.
    for (const fs::path& file : {damaged, base / "missing.psf"}) {
        modals.clear();
        platform.SetOpenFileAnswer(file.u16string());
        RunAction(2, Import);
        EXPECT_EQ(modals, std::vector<std::u16string>{Attention(kTextNotAProfileFile)}) << file;
        EXPECT_EQ(Written(2), record) << file;
        EXPECT_EQ(ReadBytes(Slot(2)), slot) << file;
        EXPECT_EQ(ReadBytes(fs::path(Settings().SettingsPath())), config) << file;
    }
    EXPECT_EQ(ReadBytes(damaged), damagedBytes) << "the user's file is not rewritten";
    EXPECT_FALSE(model.texts.Get(kTextNotAProfileFile).empty());
}
