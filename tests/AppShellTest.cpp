/*
 * Tests the shell that ties together the main window, the tray, the device session, the timers and
 * the keyboard, using a fake main window that records each view call as a string. ShellWorld
 * builds a headless platform and an emulated mouse on an in-process HID bus, wrapped so chosen
 * paths can be refused. It then loads the app model, creates the shell over the fake window and
 * starts it, so each test begins with the mouse found on the cable. Tests drive timers, tray
 * clicks, keys and device events, then check the recorded calls, the armed timers, the frames the
 * mouse received and the files written.
 */
#include "AppTestSupport.h"
#include "DeviceTestSupport.h"
#include "HeadlessTestWindow.h"
#include "MouseEmulator.h"
#include "SimTestSupport.h"
#include "app/AppModel.h"
#include "app/CCorvexApp.h"
#include "app/CorvexShell.h"
#include "app/ScreenScale.h"
#include "device/DeviceAccess.h"
#include "device/hid/InProcessHidBus.h"
#include "dialogs/SecondaryWindowTable.h"
#include "text/CStdioFileEx.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Log = std::vector<std::string>;

// The main window as the shell sees it: forwards what the shell handles and records the rest.
class FakeMainWindow : public WindowHandler, public MainWindowView, public NoticeDialogs {
  public:
    WindowId id = 0;
    CorvexShell* shell = nullptr;
    Log calls;
    bool ended = false;

    void OnPaint(Surface&, const Rect&) override {}
    // Every message goes to the shell, which may set the result; the result stays 0 when the shell
    // leaves it alone.
    intptr_t OnMessage(uint32_t m, uintptr_t w, intptr_t l) override {
        intptr_t result = 0;
        shell->OnMessage(m, w, l, result);
        return result;
    }
    void OnTimer(int timer) override { shell->OnTimer(timer); }
    bool OnKeyDown(int vk) override { return shell->OnKeyDown(vk); }

    WindowId Window() const override { return id; }
    void RefreshPages() override { calls.push_back("refresh"); }
    void ShowConnection(const ConnectionDisplay& d) override {
        // The icon is optional, and -1 is recorded when there is none.
        calls.push_back("connection " + std::to_string(d.icon ? int(*d.icon) : -1));
    }
    void SensorChanged() override { calls.push_back("sensor"); }
    void ShowOfflineNotice(bool shown) override {
        calls.push_back(std::string("notice ") + (shown ? "shown" : "hidden"));
    }
    void ShowBattery(const BatteryView& b) override {
        // The battery text is narrowed one char16_t at a time into a char, which keeps ASCII text
        // such as 85% readable in the log.
        calls.push_back("battery " + std::string(b.text.begin(), b.text.end()) +
                        (b.textVisible ? "" : " hidden") + " step " +
                        std::to_string(b.animationStep));
    }
    void EndMainDialog() override { ended = true; }
    void ShowAttention(int text) override { calls.push_back("attention " + std::to_string(text)); }
    void OpenAttention(int text) override {
        calls.push_back("notice-dialog " + std::to_string(text));
    }
    void ShowSupportContact() override { calls.push_back("support"); }
    void ShowProgress(int text) override { calls.push_back("progress " + std::to_string(text)); }

    // Counts log entries that match the whole string exactly.
    size_t Count(const std::string& call) const {
        return size_t(std::count(calls.begin(), calls.end(), call));
    }
};

// A first start on a fresh machine with the emulated mouse plugged in by cable.
struct ShellWorld : ::testing::Test {
    // Members are built in declaration order, so the fresh folder exists before the platform that
    // uses it; the bus, the shell and the window are made in SetUp.
    fs::path base = apptest::FreshTestFolder("corvex-shell-");
    SingleInstanceRegistry registry;
    HeadlessPlatform platform{apptest::ProgramSetup(base), &registry};
    MouseEmulator mouse;
    std::unique_ptr<InProcessHidBus> inner;
    std::unique_ptr<devicetest::WrappedHidBus> bus;
    AppModel model;
    FakeMainWindow main;
    std::unique_ptr<CorvexShell> shell;

    void SetUp() override {
        // The secondary-window table outlives each test, so it is cleared before windows from
        // another test can show up in it.
        SecondaryWindows().Clear();
        mouse.Plug(MouseConnection::Cable);
        inner = std::make_unique<InProcessHidBus>(mouse);
        bus = std::make_unique<devicetest::WrappedHidBus>(*inner);
        // Denied is virtual and called here, not in a constructor, so the override of a derived
        // fixture takes effect.
        bus->denied = Denied();
        LoadAppModel(platform, model);
        // The window must exist before the shell, which takes the fake as its view and notice
        // dialogs; its pointer is set before Start, because the window forwards its events to the
        // shell.
        main.id = platform.MakeWindow(main, WindowKind::Main, 0, {0, 0, 10, 10});
        shell = std::make_unique<CorvexShell>(platform, model, main, main, *bus);
        main.shell = shell.get();
        // Holding the instance claim is what lets a later start in the same registry find this one
        // running.
        ASSERT_TRUE(platform.ClaimSingleInstance(CCorvexApp::kInstanceName));
        shell->Start();
        platform.Pump();
    }
    void TearDown() override {
        // The shell is destroyed before its folder is removed.
        shell.reset();
        fs::remove_all(base);
    }

    // Paths the bus refuses to open for want of permission.
    virtual std::set<std::string> Denied() const { return {}; }
    template <class F> bool PumpUntil(F done) { return apptest::PumpUntil(platform, done); }
    // Counts frames whose second byte is the command code; frames of one byte or fewer are
    // skipped.
    size_t FramesOf(CommandCode code) const {
        size_t n = 0;
        for (const FrameRecord& f : mouse.Frames())
            n += f.bytes.size() > 1 && f.bytes[1] == uint8_t(code);
        return n;
    }
};

// Without the udev rule the cable's nodes are listed but refuse this user.
struct ShellWorldWithoutAccess : ShellWorld {
    void SetUp() override {
        // Standard error is captured before SetUp, because Start already scans and may write the
        // line.
        testing::internal::CaptureStderr();
        ShellWorld::SetUp();
    }
    std::set<std::string> Denied() const override {
        return {simtest::StatusPath(mouse), simtest::CommandPath(mouse)};
    }
};

} // namespace

TEST_F(ShellWorldWithoutAccess, SaysOnceOnStandardErrorWhichNodeAndWhichRule) {
    // A second scan adds no second line, so the captured text holds the line just once.
    shell->Session().Link().ScanDevices();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              AccessDeniedLine("corvex", simtest::StatusPath(mouse)) + "\n");
    EXPECT_FALSE(shell->Session().Link().CommandOpen(ConnectionKind::Wired));
}

TEST_F(ShellWorld, StartPlacesTheWindowAddsTheTrayAndFindsTheMouse) {
    EXPECT_EQ(platform.WindowRect(main.id),
              ScreenScale::MainWindowRect(platform.FullScreenSize(), model.uiScale));
    EXPECT_TRUE(platform.IsVisible(main.id));
    ASSERT_TRUE(platform.Tray().has_value());
    EXPECT_EQ(platform.Tray()->tip, u"Vantor Mouse");
    EXPECT_EQ(platform.Tray()->message, 1056u);
    EXPECT_EQ(platform.Tray()->iconId, 128);
    EXPECT_TRUE(shell->Session().Link().Present(ConnectionKind::Wired));
    EXPECT_EQ(main.Count("refresh"), 2u) << "once before the scan, once after it found the mouse";
    EXPECT_EQ(main.Count("connection 0"), 1u);
    EXPECT_TRUE(platform.IsTimerArmed(main.id, 80));
    EXPECT_TRUE(platform.IsTimerArmed(main.id, 110));
}

// The tray menu is drawn in the skin: the control font of the language and the dark panel.
TEST_F(ShellWorld, TrayMenuTakesTheControlFontAndTheSkinColours) {
    // The platform records the style set for menus; the fixture's Start must already have set it.
    const auto& style = platform.MenuStyleSet();
    ASSERT_TRUE(style.has_value());
    const auto& font = model.texts.GetFont();
    EXPECT_EQ(style->font.face, font.face);
    EXPECT_EQ(style->font.height, font.height);
    EXPECT_EQ(style->font.charset, font.charset);
    EXPECT_EQ(style->text, 0xB4B4B4u);
    EXPECT_EQ(style->highlight, 0xDEA035u);
    // Background and edge must have their red, green and blue channels summed below 192, an
    // average under 64 per channel.
    for (const Colour c : {style->background, style->edge})
        EXPECT_LT((c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF), 3u * 64u) << "dark, not white";
}

TEST_F(ShellWorld, SecondStartBringsTheWindowForwardAlsoWhenMinimised) {
    platform.SetMinimized(main.id, true);
    // The second platform shares the registry, so its claim fails: InitInstance returns false
    // without running its body and brings the first window forward.
    HeadlessPlatform second({}, &registry);
    EXPECT_FALSE(CCorvexApp(second, [](Platform&) {
                     FAIL();
                 }).InitInstance());
    EXPECT_EQ(platform.ShowHistory(main.id).back(), ShowCommand::Foreground);
    EXPECT_FALSE(platform.IsMinimized(main.id));
}

TEST_F(ShellWorld, TrayMenuOpensAndExitClosesSecondaryWindowsThenTheMainWindow) {
    platform.ClickTray(TrayEvent::RightUp);
    ASSERT_EQ(platform.Menus().size(), 1u);
    const auto& items = platform.Menus()[0].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].command, 2075);
    EXPECT_EQ(items[0].text, model.texts.Get(1));
    EXPECT_EQ(items[1].command, 0);
    EXPECT_EQ(items[2].text, model.texts.Get(2));

    Log log;
    // Two logging windows are registered as secondary windows, so the test can see what exit sends
    // them.
    headless_test::LogWindow a(log, "a"), b(log, "b");
    for (auto* w : {&a, &b}) {
        const WindowId id = platform.MakeWindow(*w, WindowKind::Dialog, main.id, {});
        SecondaryWindows().Add(id);
    }
    // A left click only brings the main window forward, without ending it.
    platform.ClickTray(TrayEvent::LeftUp);
    EXPECT_EQ(platform.ShowHistory(main.id).back(), ShowCommand::Foreground);
    EXPECT_FALSE(main.ended);
    // The menu answer picks the exit command for the next right click; each secondary window then
    // logs one message, in the order it was added, and the main dialog ends.
    platform.SetMenuAnswer(2076);
    platform.ClickTray(TrayEvent::RightUp);
    EXPECT_TRUE(main.ended);
    EXPECT_EQ(log, (Log{"a: msg 16 0 0", "b: msg 16 0 0"}));
}

TEST_F(ShellWorld, ProfileChangeOnTheMouseShowsTheDisplayThenUploadsTheNewProfile) {
    mouse.ClearFrames();
    const unsigned before = model.settings->GetCurrentProfile();
    // Pressing the profile button on the emulator changes the current profile and shows the
    // on-screen display.
    mouse.PressProfileButton();
    ASSERT_TRUE(PumpUntil([&] {
        return shell->Osd().IsShown();
    }));
    EXPECT_NE(model.settings->GetCurrentProfile(), before);
    EXPECT_EQ(FramesOf(CommandCode::SetButtonTable), 0u) << "nothing before the display closed";

    // Six steps of 300 ms, 1800 ms in all, close the display; 20 ms later the button table of the
    // new profile has been sent.
    platform.AdvanceMs(6 * 300);
    EXPECT_FALSE(shell->Osd().IsShown());
    platform.AdvanceMs(20);
    EXPECT_GE(FramesOf(CommandCode::SetButtonTable), 1u);
    EXPECT_EQ(main.Count("progress 146"), 1u);

    // Ten seconds after the change the settings file names the new profile.
    const unsigned now = model.settings->GetCurrentProfile();
    platform.AdvanceMs(10000);
    // A fresh store reading the data folder shows what is on disk, not the state held in memory.
    SettingsStore reread(model.folders.data);
    ProfileTable table;
    ProfileFiles files(table, reread, model.texts);
    reread.LoadSettings(files);
    EXPECT_EQ(reread.GetCurrentProfile(), now);
}

TEST_F(ShellWorld, RemovingTheOnlyDeviceClosesDialogsAndOpensTheNotice) {
    Log log;
    headless_test::LogWindow dialog(log, "d");
    // A logged dialog is registered so the test can see the removal close it.
    SecondaryWindows().Add(platform.MakeWindow(dialog, WindowKind::Dialog, main.id, {}));
    mouse.Unplug(MouseConnection::Cable);
    ASSERT_TRUE(PumpUntil([&] {
        return main.Count("notice-dialog 155") == 1;
    }));
    EXPECT_EQ(log, (Log{"d: msg 16 0 0"}));
    EXPECT_TRUE(shell->Session().Link().AttentionPending());
}

TEST_F(ShellWorld, Timer80WithoutADeviceOpensTheNoticeAndWithTheCableHidesTheOfflineText) {
    // Two seconds with the cable plugged let the timer hide the offline text once and open no
    // notice dialog.
    platform.AdvanceMs(2000);
    EXPECT_EQ(main.Count("notice hidden"), 1u);
    EXPECT_EQ(main.Count("notice-dialog 155"), 0u);
    mouse.Unplug(MouseConnection::Cable);
    ASSERT_TRUE(PumpUntil([&] {
        return !shell->Session().Link().AnyPresent();
    }));
    // The calls are cleared so that the count sees only the tick fired by hand.
    main.calls.clear();
    shell->OnTimer(80);
    EXPECT_EQ(main.Count("notice-dialog 155"), 1u);
}

TEST_F(ShellWorld, BatteryTickShowsTheLevelAndHidesItWhileCharging) {
    shell->Session().Status().battery = 85;
    // Each tick moves the animation step up by 25, and it wraps from 100 to 25: five ticks give
    // 25, 50, 75, 100 and 25. Once charging is set, the text is hidden.
    shell->OnTimer(110);
    shell->Session().Status().charge = 1;
    shell->Session().Status().battery = 130;
    for (int i = 0; i < 4; ++i)
        shell->OnTimer(110);
    Log battery;
    for (const auto& c : main.calls)
        if (c.starts_with("battery"))
            battery.push_back(c);
    EXPECT_EQ(battery,
              (Log{"battery 85% step 25", "battery 0% hidden step 50", "battery 0% hidden step 75",
                   "battery 0% hidden step 100", "battery 0% hidden step 25"}));
}

TEST_F(ShellWorld, EnterAndEscapeAreSwallowedAndTheSupportSequenceShowsTheContact) {
    // Enter and Escape return true, so they are swallowed, while letters return false and pass on.
    EXPECT_TRUE(shell->OnKeyDown(13));
    EXPECT_TRUE(shell->OnKeyDown(27));
    // The sequence still shows the contact when it is typed with an extra leading C.
    for (char c : std::string("CCORVEXHELP"))
        EXPECT_FALSE(shell->OnKeyDown(c));
    EXPECT_EQ(main.Count("support"), 1u);
    for (char c : std::string("CORVEX"))
        shell->OnKeyDown(c);
    shell->OnKeyDown(13); // breaks the sequence
    for (char c : std::string("HELP"))
        shell->OnKeyDown(c);
    EXPECT_EQ(main.Count("support"), 1u);
}

TEST_F(ShellWorld, ShutdownDoesThePendingSaveAndRemovesTheTray) {
    model.settings->SetCurrentProfile(2);
    shell->Session().Sync().SetDeferredSave();
    // A deferred save is pending and its timer armed; Shutdown must do the save, disarm the timer
    // and remove the tray icon.
    shell->StartTimer(DeviceTimer::DeferredSave, 10000);
    shell->Shutdown();
    EXPECT_FALSE(platform.IsTimerArmed(main.id, 70));
    EXPECT_FALSE(platform.Tray().has_value());
    SettingsStore reread(model.folders.data);
    ProfileTable table;
    ProfileFiles files(table, reread, model.texts);
    reread.LoadSettings(files);
    EXPECT_EQ(reread.GetCurrentProfile(), 2u);
}
