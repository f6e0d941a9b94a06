/*
 * Drives the pairing dialog, the factory-reset confirmation and the web link through a full
 * program run with an emulated mouse. Each test queues a handler in `dialogs`, which works the
 * next modal window once it opens, and then clicks the main-window control that opens it. After
 * the modal closes, the test checks `modals` (the kinds of windows opened), the commands sent and
 * the emulated firmware's counters. The fixture's helpers put the mouse behind the receiver alone
 * and offline, open the pairing dialog, read status texts and turn a profile into its file bytes.
 */
#include "ProgramRun.h"
#include "SettingsTestSupport.h"
#include "device/DeviceSync.h"
#include "dialogs/CParingDlg.h"
#include "mainwnd/MainWindowIds.h"
#include "settings/DpiResetSteps.h"
#include "settings/ProfileFile.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

using settings_test::ReadBytes;

namespace {

// Virtual-key codes passed to platform.KeyDown for the dialog windows.
constexpr int kVkReturn = 0x0D;
constexpr int kVkEscape = 0x1B;
constexpr int kVkSpace = 0x20;

struct ServiceDialogs : apptest::ProgramRun {
    // The mouse behind the receiver only, away until it pairs.
    void OnlyTheReceiverWithTheMouseAway() {
        // Unplugging the cable first leaves the receiver as the only connection, and the wait for
        // its reader makes sure the session uses it before the mouse goes away.
        ASSERT_TRUE(mouse.Unplug(MouseConnection::Cable));
        ASSERT_TRUE(mouse.Plug(MouseConnection::Receiver));
        ASSERT_TRUE(PumpUntil([&] {
            return main->Shell().Session().Link().ReaderRunning(ConnectionKind::Receiver);
        }));
        // Waiting until the session reports the device offline keeps a test from starting while
        // the online status is still shown.
        ASSERT_TRUE(mouse.SetOnline(false));
        ASSERT_TRUE(PumpUntil([&] {
            return !main->Shell().Session().Status().deviceOnline;
        }));
    }
    void OpenPairing() {
        // The header control comes first and then the pair button, which opens the modal pairing
        // dialog that runs the queued handler.
        ClickControl(kHeaderPairing);
        ClickControl(kPairButton);
    }
    std::u16string Status(WindowId pairing) { return MessageOf(pairing); }
    // The pair button sits left of the middle at the bottom of the dialog.
    void ClickPairButton(WindowId pairing) {
        const Point middle{162, 170};
        platform.MouseMove(pairing, middle);
        platform.Click(pairing, middle);
    }
    // Language texts are looked up by number, so the dialog's text constants can be compared with
    // what the status shows.
    std::u16string Text(int number) const { return model.texts.Get(size_t(number)); }
    // The record as its file would hold it.
    std::string Written(const ProfileSettings& profile) {
        // The profile is written to a file in the test folder and read back, so two profiles
        // compare equal only when their files would hold the same bytes; a failed write counts as
        // a test failure but does not stop the test.
        const fs::path file = base / "written.psf";
        EXPECT_TRUE(ProfileFile::Write(profile, file));
        return ReadBytes(file);
    }
};

} // namespace

TEST_F(ServiceDialogs, PairingSucceedsWhenTheMouseComesOnlineAndASecondSpaceSendsNothing) {
    OnlyTheReceiverWithTheMouseAway();
    // The handler runs inside the modal loop once the pairing dialog exists.
    dialogs.push_back([&](WindowId w) {
        // Pumping first lets the dialog finish starting before its status is read.
        platform.Pump();
        EXPECT_EQ(Status(w), Text(CParingDlg::kStartText));
        // The first Space starts pairing and sends one request; the second comes while pairing
        // runs, and the request count stays at 1.
        platform.KeyDown(w, kVkSpace);
        platform.KeyDown(w, kVkSpace);
        EXPECT_EQ(mouse.Firmware().pairingRequests, 1u);
        EXPECT_EQ(Status(w), Text(CParingDlg::kFirstPairingText));
        platform.KeyDown(w, kVkReturn);
        EXPECT_TRUE(platform.IsWindow(w)) << "Enter does nothing";
        // The emulated mouse answers the receiver a few seconds after the request.
        for (int second = 0; second < 10 && Status(w) != Text(CParingDlg::kPairedText); ++second) {
            mouse.Advance(1000);
            // Once the emulator reports online, the pump waits for the session to see it too,
            // before the dialog's next one-second tick looks at the status.
            if (mouse.Status().online)
                PumpUntil([&] {
                    return main->Shell().Session().Status().deviceOnline;
                });
            platform.AdvanceMs(1000);
        }
        EXPECT_EQ(Status(w), Text(CParingDlg::kPairedText));
        platform.KeyDown(w, kVkEscape);
    });
    // The checks below run after the handler has closed the dialog with Escape.
    OpenPairing();
    EXPECT_EQ(modals, std::vector<std::u16string>{u"dialog"});
    EXPECT_TRUE(mouse.Status().online);
    EXPECT_EQ(mouse.Firmware().pairingRequests, 1u);
}

TEST_F(ServiceDialogs, PairingFailsAfterTwentySixTicksAndTheNextTryWaitsWithoutARequest) {
    OnlyTheReceiverWithTheMouseAway();
    // A mouse that cannot pair gets the request but never comes online.
    ASSERT_TRUE(mouse.SetPairable(false));
    dialogs.push_back([&](WindowId w) {
        ClickPairButton(w);
        // The status cycles through three texts that start at kFirstPairingText: tick 1 shows
        // kFirstPairingText + 1, tick 2 shows + 2 and tick 3 shows + 0 again.
        for (int tick = 1; tick <= 25; ++tick) {
            platform.AdvanceMs(1000);
            ASSERT_EQ(Status(w), Text(CParingDlg::kFirstPairingText + tick % 3)) << tick;
        }
        // The 26th tick turns the cycle into the failure text.
        platform.AdvanceMs(1000);
        EXPECT_EQ(Status(w), Text(CParingDlg::kFailedText));
        platform.AdvanceMs(5000);
        EXPECT_EQ(Status(w), Text(CParingDlg::kFailedText)) << "the timer stopped";

        // Space restarts the cycle, and 26 seconds later it fails again; the single request
        // counted after the dialog closes shows that this second try sent none.
        platform.KeyDown(w, kVkSpace);
        EXPECT_EQ(Status(w), Text(CParingDlg::kFirstPairingText));
        platform.AdvanceMs(26000);
        EXPECT_EQ(Status(w), Text(CParingDlg::kFailedText));
        platform.KeyDown(w, kVkEscape);
    });
    OpenPairing();
    EXPECT_EQ(mouse.Firmware().pairingRequests, 1u);
    EXPECT_FALSE(mouse.Status().online);
}

// The fixture starts with the cable plugged and no receiver, so pairing is reported at the first
// one-second tick: 999 ms still show the first text and the 1000th ms shows paired.
TEST_F(ServiceDialogs, OnTheCableThePairingSucceedsAtTheFirstTickWithoutARequest) {
    dialogs.push_back([&](WindowId w) {
        platform.KeyDown(w, kVkSpace);
        platform.AdvanceMs(999);
        EXPECT_EQ(Status(w), Text(CParingDlg::kFirstPairingText));
        platform.AdvanceMs(1);
        EXPECT_EQ(Status(w), Text(CParingDlg::kPairedText));
        platform.KeyDown(w, kVkEscape);
    });
    // Frames are cleared so that the check after the dialog sees only what the pairing sent.
    mouse.ClearFrames();
    OpenPairing();
    EXPECT_EQ(modals, std::vector<std::u16string>{u"dialog"});
    EXPECT_TRUE(mouse.Frames().empty()) << "no receiver to ask";
}

TEST_F(ServiceDialogs, FactoryResetResetsTheFirstThreeProfilesUnderTheirNames) {
    // All five profiles get their own name, a changed key 3 and a changed X setting, so the
    // reset's effect is visible on each profile.
    for (size_t p = 0; p < 5; ++p) {
        model.profiles[p].SettingPairs[0].value = u"Mine " + std::u16string(1, char16_t(u'0' + p));
        model.profiles[p].Keys[3].Value = ButtonFunction{{0x10, 0x04, 0x00}};
        model.profiles[p].XYSettingX[0] = 0x0042;
    }
    // Profile 2 is made current so the test can show that the reset makes profile 0 current.
    model.settings->SetCurrentProfile(2);
    // Profiles 3 and 4 are turned into bytes before the reset and compared afterwards, which shows
    // they are untouched.
    const std::string profile3 = Written(model.profiles[3]);
    const std::string profile4 = Written(model.profiles[4]);
    mouse.ClearFrames();
    dialogs.push_back([&](WindowId w) {
        // Enter confirms the reset; the progress window that follows is recorded in modals.
        platform.KeyDown(w, kVkReturn);
    });

    ClickControl(kFactoryResetButton);
    EXPECT_EQ(modals, (std::vector<std::u16string>{u"dialog", u"progress"}));
    EXPECT_EQ(SentCommands(), std::vector<std::string>{"FactoryReset"});
    EXPECT_EQ(mouse.Firmware().factoryResets, 1u);
    for (unsigned p = 0; p < 3; ++p) {
        // The expected profile is the default for slot p with the sensor's DPI reset steps,
        // keeping only the user's name.
        ProfileSettings expected;
        expected.Reset(p, model.texts, FindDpiResetSteps(model.settings->SensorModel()));
        expected.SettingPairs[0].value = u"Mine " + std::u16string(1, char16_t(u'0' + p));
        EXPECT_EQ(Written(model.profiles[p]), Written(expected)) << p;
        // The profile slot's file on disk must hold the same bytes as the expected profile.
        EXPECT_EQ(ReadBytes(fs::path(model.settings->ProfileSlotPath(p))), Written(expected)) << p;
    }
    EXPECT_EQ(Written(model.profiles[3]), profile3);
    EXPECT_EQ(Written(model.profiles[4]), profile4);
    EXPECT_EQ(model.settings->GetCurrentProfile(), 0u);

    // One second later the command list is still unchanged, so nothing is uploaded again after the
    // reset.
    platform.AdvanceMs(1000);
    EXPECT_EQ(SentCommands(), std::vector<std::string>{"FactoryReset"})
        << "the caches hold what the reset mouse has";
}

TEST_F(ServiceDialogs, CancellingTheResetSendsNothingAndChangesNothing) {
    model.settings->SetCurrentProfile(2);
    model.profiles[1].Keys[3].Value = ButtonFunction{{0x10, 0x04, 0x00}};
    const std::string profile1 = Written(model.profiles[1]);
    mouse.ClearFrames();
    // Two rounds: the first presses Escape before ending the dialog and the second ends it at
    // once; both must send nothing.
    for (int key : {kVkEscape, 0}) {
        // The key is captured by value because the handler runs later, inside ClickControl, after
        // the loop variable has moved on.
        dialogs.push_back([&, key](WindowId w) {
            if (key) {
                platform.KeyDown(w, key);
                EXPECT_TRUE(platform.IsWindow(w)) << "Escape does nothing";
            }
            // Ending the modal with result 2 is the cancel path that this test takes.
            platform.EndModal(w, 2);
        });
        ClickControl(kFactoryResetButton);
    }
    EXPECT_EQ(modals, (std::vector<std::u16string>{u"dialog", u"dialog"}));
    EXPECT_TRUE(SentCommands().empty());
    EXPECT_EQ(Written(model.profiles[1]), profile1);
    EXPECT_EQ(model.settings->GetCurrentProfile(), 2u);
}

TEST_F(ServiceDialogs, ResetWithTheMouseAwayBehindTheReceiverShowsTheOfflineNotice) {
    // With the mouse offline behind the receiver, the reset button opens no confirmation and shows
    // the offline notice from the main window instead.
    OnlyTheReceiverWithTheMouseAway();
    mouse.ClearFrames();
    ClickControl(kFactoryResetButton);
    EXPECT_TRUE(modals.empty()) << "no confirmation";
    ASSERT_FALSE(main->OpenNotices().empty());
    EXPECT_EQ(main->OpenNotices().back()->Message(), Text(DeviceSync::kOfflineText));
    EXPECT_TRUE(SentCommands().empty());
}

TEST_F(ServiceDialogs, TheWebLinkOpensItsAddress) {
    // Clicking the link hands its fixed address to the platform's shell-open call, which the
    // headless platform records.
    ClickControl(kWebLink);
    EXPECT_EQ(platform.ShellOpened(), std::vector<std::u16string>{u"https://corvex.example/"});
}
