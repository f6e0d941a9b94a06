/*
 * Tests startup: the screen-scale arithmetic, the first-start seeding of language files and
 * defaults into the per-user data folder, the repair of empty or damaged copies and the removal of
 * leftover temporary files. It also tests the single-instance hand-over in CCorvexApp and how the
 * program folder is resolved. FreshMachine gives each test a headless platform whose per-user base
 * is a fresh temporary folder, deleted when the machine goes out of scope, and LoadAppModel is the
 * single entry point the startup tests call.
 */
#include "AppTestSupport.h"
#include "HeadlessTestWindow.h"
#include "app/AppModel.h"
#include "app/CCorvexApp.h"
#include "app/ScreenScale.h"
#include "mainwnd/MainWindowIds.h"
#include "settings/DataFolder.h"
#include "text/CStdioFileEx.h"
#include "text/DamagedCopies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

using headless_test::LogWindow;
using Log = std::vector<std::string>;

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A headless screen whose program folder holds the product's assets and whose per-user base is
// a fresh temporary folder.
struct FreshMachine {
    fs::path base;
    HeadlessPlatform platform;

    FreshMachine()
        : base(apptest::FreshTestFolder("corvex-app-")), platform(apptest::ProgramSetup(base)) {}
    ~FreshMachine() { fs::remove_all(base); }

    // Path of a file in the config directory of the per-user data folder.
    fs::path Config(const std::u16string& name) const {
        return base / "CorvexData20250321A" / "config" / fs::path(name);
    }
};

} // namespace

TEST(ScreenScale, UiScaleFollowsTheFullScreenArea) {
    struct Case {
        Size screen;
        float scale;
    };
    // The cases put the boundaries here: 1.5 needs a width above 1800 and a height above 1200, and
    // 2.0 needs a width above 2400 and a height above 1600. For example, 2401 x 1601 gives 2.0 but
    // 2400 x 1601 gives 1.5.
    const Case cases[] = {{{2560, 1440}, 1.5f}, {{1920, 1040}, 1.0f}, {{3840, 2080}, 2.0f},
                          {{2401, 1601}, 2.0f}, {{2400, 1601}, 1.5f}, {{1801, 1200}, 1.0f},
                          {{1801, 1201}, 1.5f}, {{800, 600}, 1.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(ScreenScale::UiScaleFor(c.screen), c.scale)
            << c.screen.width << " x " << c.screen.height;
    EXPECT_EQ(ScreenScale::DpiScaleFor(144), 1.5f);
    // A DPI of zero falls back to a scale of 1.0.
    EXPECT_EQ(ScreenScale::DpiScaleFor(0), 1.0f);
}

TEST(ScreenScale, MainWindowIsCentredOrPutAtTheOriginWhenTooLarge) {
    // At scale 1.0 the window is 1127 x 740: on 1920 x 1040 the left edge is (1920 - 1127) / 2
    // rounded down to 396 and the top is (1040 - 740) / 2 = 150. On a screen 1024 wide, x drops to
    // 0 while y stays centred at 130, and at scale 2.0 on 3000 x 700 the 1480-high window gets y 0
    // and x (3000 - 2254) / 2 = 373.
    EXPECT_EQ(ScreenScale::MainWindowRect({1920, 1040}, 1.0f), (Rect{396, 150, 1523, 890}));
    EXPECT_EQ(ScreenScale::MainWindowRect({2560, 1440}, 1.5f), (Rect{435, 165, 2125, 1275}));
    EXPECT_EQ(ScreenScale::MainWindowRect({1024, 1000}, 1.0f), (Rect{0, 130, 1127, 870}));
    EXPECT_EQ(ScreenScale::MainWindowRect({3000, 700}, 2.0f), (Rect{373, 0, 2627, 1480}));
}

TEST(AppStartup, FirstStartCopiesTheLanguageFilesAndWritesDefaults) {
    FreshMachine machine;
    AppModel model;
    LoadAppModel(machine.platform, model);

    // Each seeded copy must have the same size as its asset in the build's language folder.
    for (const char16_t* name : kLanguageFileNames) {
        const fs::path copied = machine.Config(name);
        ASSERT_TRUE(fs::exists(copied)) << copied;
        EXPECT_EQ(fs::file_size(copied),
                  fs::file_size(fs::path(CORVEX_ASSETS_DIR) / "lang" / name));
    }
    // The data folder is stored with a trailing separator.
    EXPECT_EQ(model.folders.data,
              (machine.base / "CorvexData20250321A").u16string() + DataFolder::kSeparator);
    EXPECT_FALSE(model.texts.Get(1).empty()) << "texts were read from the copies";
    // Profiles come after the texts: their default names are language texts 85 to 89.
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_EQ(model.profiles[i].SettingPairs[0].value, model.texts.Get(85 + i));
        EXPECT_TRUE(fs::exists(fs::path(model.settings->ProfileSlotPath(i))));
    }
    EXPECT_TRUE(fs::exists(machine.Config(u"config.ini")));
    EXPECT_EQ(model.sensor.Model(), model.settings->SensorModel());
    EXPECT_GT(model.sensor.DpiStepCount(), 0u);
}

TEST(AppStartup, LanguageFilesAlreadyThereAreKept) {
    FreshMachine machine;
    fs::create_directories(machine.Config(u"").parent_path());
    // A language choice written before the first load must survive it; the other language files
    // are still seeded.
    ASSERT_TRUE(CStdioFileEx::WriteLines(machine.Config(u"LanSetting.ini"),
                                         {u"[ChangeLanguage]", u"Language=CN"}));
    AppModel model;
    LoadAppModel(machine.platform, model);
    EXPECT_EQ(LanguageTexts::ReadLanguageCode(machine.Config(u"LanSetting.ini")), u"CN");
    EXPECT_TRUE(fs::exists(machine.Config(u"Lan.txt")));
    // Once the files are present, a further seeding returns 0.
    EXPECT_EQ(SeedLanguageFiles(model.folders), 0);
    EXPECT_EQ(model.texts.Get(0), u"中文") << "the user's choice of language was kept";
    EXPECT_EQ(model.texts.GetFont().face, u"宋体");
}

TEST(AppStartup, EmptyOrUnreadableLanguageFilesAreCopiedAgain) {
    FreshMachine machine;
    fs::create_directories(machine.Config(u"").parent_path());
    // A first start killed while copying, and a text file damaged since.
    std::ofstream(machine.Config(u"LanSetting.ini"), std::ios::binary);
    // A line without a number makes the text file unreadable, so it is copied again.
    ASSERT_TRUE(CStdioFileEx::WriteLines(machine.Config(u"Lan_EN.txt"),
                                         {u"[Setting]", u"1=Open", u"no number here"}));
    AppModel model;
    LoadAppModel(machine.platform, model);
    for (const char16_t* name : kLanguageFileNames)
        EXPECT_EQ(FileBytes(machine.Config(name)),
                  FileBytes(fs::path(CORVEX_ASSETS_DIR) / "lang" / name))
            << fs::path(name);
    EXPECT_EQ(model.texts.Get(0), u"English");
    // The empty file is replaced without keeping a copy, while the damaged text file is kept once,
    // unchanged.
    EXPECT_TRUE(DamagedCopies::Of(machine.Config(u"LanSetting.ini")).empty());
    const auto kept = DamagedCopies::Of(machine.Config(u"Lan_EN.txt"));
    ASSERT_EQ(kept.size(), 1u);
    CStdioFileEx copy;
    ASSERT_TRUE(copy.OpenForRead(kept[0], LanguageTexts::kMaxFileBytes));
    std::u16string line;
    // Reads until the damaged line is found or the file ends.
    while (copy.ReadString(line) && line != u"no number here") {
    }
    EXPECT_EQ(line, u"no number here") << "the damaged file is kept as it was";
}

TEST(AppStartup, TemporaryFilesOfAKilledSaveAreRemoved) {
    FreshMachine machine;
    AppModel first;
    // The first load creates the real files; the temporary files added afterwards must be gone
    // after the second load, while the real profile file stays.
    LoadAppModel(machine.platform, first);
    std::ofstream(machine.Config(u"config.ini.tmp")) << "half a save";
    std::ofstream(machine.Config(u"default2.psf.tmp")) << "half a save";
    AppModel model;
    LoadAppModel(machine.platform, model);
    EXPECT_FALSE(fs::exists(machine.Config(u"config.ini.tmp")));
    EXPECT_FALSE(fs::exists(machine.Config(u"default2.psf.tmp")));
    EXPECT_TRUE(fs::exists(machine.Config(u"default2.psf")));
}

TEST(AppStartup, MissingProductFilesLeaveTheTextsEmptyButTheProfilesUsable) {
    FreshMachine machine;
    // A program folder that does not exist leaves the language texts empty, but the profile slots
    // are still written.
    machine.platform.SetFolders(u"/nonexistent/program/", machine.base.u16string() + u"/", u"/");
    AppModel model;
    LoadAppModel(machine.platform, model);
    EXPECT_TRUE(model.texts.Get(1).empty());
    EXPECT_TRUE(fs::exists(fs::path(model.settings->ProfileSlotPath(0))));
}

TEST(AppStartup, ScalesComeFromTheScreen) {
    FreshMachine machine;
    // The screen is 3840 x 2080 at 144 DPI, so the UI scale is 2.0 and the DPI scale 1.5.
    machine.platform.SetScreen({3840, 2080}, {0, 0, 3840, 2040}, 144);
    AppModel model;
    LoadAppModel(machine.platform, model);
    EXPECT_EQ(model.uiScale, 2.0f);
    EXPECT_EQ(model.dpiScale, 1.5f);
}

TEST(AppStartup, SaveAllWritesTheCurrentProfileIndexAndEveryProfile) {
    FreshMachine machine;
    AppModel model;
    LoadAppModel(machine.platform, model);
    model.settings->SetCurrentProfile(3);
    model.profiles[3].SettingPairs[0].value = u"Arena";
    // SaveAll writes the current index and every profile, and a second load reads them back.
    model.SaveAll();

    AppModel again;
    LoadAppModel(machine.platform, again);
    EXPECT_EQ(again.settings->GetCurrentProfile(), 3u);
    EXPECT_EQ(again.CurrentProfile().SettingPairs[0].value, u"Arena");
}

TEST(CCorvexApp, SecondStartHandsOverToTheRunningWindowAndEnds) {
    SingleInstanceRegistry registry;
    HeadlessPlatform first({}, &registry);
    HeadlessPlatform second({}, &registry);
    Log log;
    LogWindow mainWindow(log, "main");
    int secondRuns = 0;
    bool secondResult = true;

    // The first instance's body creates the main window and registers it for hand-over, then
    // starts a second instance on another platform that shares the registry.
    CCorvexApp app(first, [&](Platform& platform) {
        const WindowId w = platform.MakeWindow(mainWindow, WindowKind::Main, 0, {0, 0, 10, 10});
        platform.SetHandOverWindow(w, kMsgHandOver);
        CCorvexApp other(second, [&](Platform&) {
            ++secondRuns;
        });
        secondResult = other.InitInstance();
        platform.DestroyWindow(w);
    });
    EXPECT_TRUE(app.InitInstance());
    EXPECT_FALSE(secondResult);
    EXPECT_EQ(secondRuns, 0);
    // The running window receives the hand-over message exactly once, and the second instance's
    // body never runs.
    EXPECT_EQ(std::count(log.begin(), log.end(), "main: msg 2999 0 0"), 1);
}

TEST(CCorvexApp, SecondStartBeforeTheFirstWindowExistsEndsSilently) {
    SingleInstanceRegistry registry;
    HeadlessPlatform first({}, &registry);
    HeadlessPlatform second({}, &registry);
    bool secondResult = true;
    CCorvexApp app(first, [&](Platform&) {
        // No hand-over window is registered yet, so the second start returns false without showing
        // anything or running its body.
        secondResult = CCorvexApp(second, [](Platform&) {
                           FAIL() << "second ran";
                       }).InitInstance();
    });
    EXPECT_TRUE(app.InitInstance());
    EXPECT_FALSE(secondResult);
}

TEST(CCorvexApp, StartAfterTheFirstInstanceEndedRunsNormally) {
    SingleInstanceRegistry registry;
    {
        HeadlessPlatform first({}, &registry);
        // A null body is allowed; once the first platform is gone, its claim no longer blocks a
        // later start.
        EXPECT_TRUE(CCorvexApp(first, nullptr).InitInstance());
    }
    HeadlessPlatform later({}, &registry);
    int runs = 0;
    EXPECT_TRUE(CCorvexApp(later, [&](Platform&) {
                    ++runs;
                }).InitInstance());
    EXPECT_EQ(runs, 1);
}

TEST(AppFolders, ProgramFolderIsTheInstalledShareFolderOrTheBuildAssets) {
    const fs::path root = fs::temp_directory_path() / "corvex-app-program-folder";
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    fs::create_directories(root / "build");
    const std::u16string assets = (root / "assets").u16string();
    // With no share/corvex folder beside the binary folder, the assets folder is returned with a
    // slash appended.
    EXPECT_EQ(ResolveProgramFolder((root / "bin").u16string(), assets), assets + u"/");
    fs::create_directories(root / "share" / "corvex" / "skins");
    // A share/corvex folder holding skins, beside the binary's parent, is preferred over the
    // assets.
    EXPECT_EQ(ResolveProgramFolder((root / "bin").u16string(), assets),
              (root / "share" / "corvex").u16string() + u"/");
    fs::remove_all(root / "share");
    EXPECT_EQ(ResolveProgramFolder((root / "build").u16string() + u"/", assets + u"/"),
              assets + u"/")
        << "a build folder beside no share/corvex";
    fs::create_directories(root / "bin" / "skins");
    // Skins right beside the binary win; the results are compared as paths so that separator
    // differences do not matter.
    EXPECT_EQ(fs::path(ResolveProgramFolder((root / "bin").u16string(), assets)),
              fs::path((root / "bin").u16string() + u"/"))
        << "skins beside the program, as a Windows zip has them";
    fs::remove_all(root);
}
