/*
 * Runs corvex.exe under Wine on a private Xvfb display, pointed through --virtual-device at
 * corvex-sim on a loopback port. It finds the main window by its scaled size, clicks the button
 * control, waits for a window of the scaled menu width, clicks the row the parameter names, and
 * then polls the emulator for a whole SetButtonTable upload whose key code matches. SetUp must
 * start Xvfb first, because the program's environment comes from it, and corvex-sim second,
 * because its port goes on the command line. TearDown kills wine and then that prefix's
 * wineserver.
 */
#include "SimProcess.h"
#include "XvfbProgramTest.h"
#include "XvfbPrograms.h"
#include "XvfbSession.h"
#include "app/ScreenScale.h"
#include "mainwnd/MainWindowLayout.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// corvex.exe, the Windows build, under Wine on a private Xvfb display against corvex-sim on the
// virtual HID bus: xdotool opens the function menu of a button control and clicks a row, and the
// emulated mouse receives the button table with that code, as with the Qt build. Runs when
// CORVEX_WIN32_PROGRAM names the .exe (scripts/win32-e2e-test.sh sets it and the Wine prefix).
namespace {

using qt_test::FrameLines;
using qt_test::KeyCode;
using qt_test::LastButtonTable;
using qt_test::SimFrame;
using qt_test::StopProcess;

// Passed to Xvfb and used by Scaled, so the scale computed here is the one the program picks for
// this screen.
constexpr QSize kScreen{1600, 1000};
// Bounds the wine start, the menu, the frame polling and the wineserver stop.
constexpr int kWaitMs = 8000;
// Wine starts a program in about a second once its prefix exists; a first start makes it.
constexpr int kStartMs = 60000;
// waitForFinished doubles as the poll's sleep, and it returns early when wine ends.
constexpr int kPollMs = 50;
// Looked up with FindControlEntry in the main window layout. kKeyOfControl is the key read from
// the first packet, so it must lie from 0 to 8.
constexpr int kButtonControl = 2015;
constexpr size_t kKeyOfControl = 2;
// Menu lengths are in base units. The width picks the menu out from other windows, and the row and
// frame give each row's middle before scaling.
constexpr int kMenuWidth = 162;
constexpr int kMenuRow = 22;
constexpr int kMenuFrame = 1;
// Removed under every Wine user's AppData/Roaming before each start.
constexpr const char* kDataFolderName = "CorvexData20250321A";

// One test parameter per row; `name` becomes the test's suffix.
struct MenuChoice {
    const char* name;
    int row;          // from 1
    const char* code; // as the button table carries it
};

const MenuChoice kChoices[] = {
    {"Back", 5, "10 08 00"},
    {"RightClick", 2, "10 02 00"},
};

// The float product is truncated toward zero. For example, 162 at a scale of 1.25 gives 202.
int Scaled(int base) {
    return static_cast<int>(float(base) *
                            ScreenScale::UiScaleFor({kScreen.width(), kScreen.height()}));
}

// Each test starts from no data folder: the one in the prefix's application data goes.
void RemoveDataFolders(const QString& prefix) {
    // Each user folder of the prefix is cleared, since the user Wine runs as is not fixed here.
    // QDir::removeRecursively on a folder that is not there does nothing.
    const QDir users(prefix + QStringLiteral("/drive_c/users"));
    for (const QString& user : users.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir(users.filePath(user) + QStringLiteral("/AppData/Roaming/") +
             QLatin1String(kDataFolderName))
            .removeRecursively();
    }
}

class Win32XvfbClickTest : public ::testing::TestWithParam<MenuChoice> {
  protected:
    void SetUp() override {
        // A missing or wrong path skips the test rather than failing it.
        exe_ = qEnvironmentVariable("CORVEX_WIN32_PROGRAM");
        if (exe_.isEmpty() || !QFileInfo::exists(exe_)) {
            GTEST_SKIP() << "set CORVEX_WIN32_PROGRAM to corvex.exe (scripts/win32-e2e-test.sh)";
        }
        const std::string missing = qt_test::MissingXvfbPrograms(
            {QStringLiteral("Xvfb"), QStringLiteral("xdotool"), QStringLiteral("wine")});
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        // Xvfb must come first, since StartProgram takes its environment, and corvex-sim before
        // the program, whose command line carries its port.
        ASSERT_TRUE(xvfb_.Start(kScreen)) << "Xvfb did not report its display";
        ASSERT_TRUE(sim_.Start(QStringLiteral(CORVEX_SIM_PATH), {QStringLiteral("cable")}))
            << "corvex-sim did not report its port: " << sim_.Errors().toStdString();
        // An ASSERT inside StartProgram only returns from StartProgram, so HasFatalFailure keeps
        // FindMainWindow from waiting after such a failure.
        StartProgram();
        if (!HasFatalFailure()) {
            FindMainWindow();
        }
    }

    // The Wine session goes with the test: its desktop process belongs to this test's display.
    void TearDown() override {
        // The environment is set only once StartProgram got past the prefix check. The same
        // WINEPREFIX makes `wineserver -k` end that prefix's server.
        StopProcess(program_);
        if (program_.processEnvironment().contains(QStringLiteral("WINEPREFIX"))) {
            QProcess server;
            server.setProcessEnvironment(program_.processEnvironment());
            server.start(QStringLiteral("wineserver"), {QStringLiteral("-k")});
            server.waitForFinished(kWaitMs);
        }
    }

    void StartProgram() {
        QProcessEnvironment environment = xvfb_.Environment();
        // WINEDEBUG=-all turns off Wine's debug channels, so Output shows mostly the program's own
        // text.
        environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        // WINEPREFIX comes from the caller's environment through Xvfb's Environment.
        const QString prefix = environment.value(QStringLiteral("WINEPREFIX"));
        ASSERT_FALSE(prefix.isEmpty()) << "set WINEPREFIX: no prefix is made in the home folder";
        RemoveDataFolders(prefix);
        program_.setProcessEnvironment(environment);
        // The loopback address carries corvex-sim's port, so the program talks to the emulated
        // mouse.
        program_.start(QStringLiteral("wine"), {exe_, QStringLiteral("--virtual-device"),
                                                QStringLiteral("127.0.0.1:%1").arg(sim_.Port())});
        // This only shows that wine launched. The window may take up to kStartMs, which
        // FindMainWindow waits for.
        ASSERT_TRUE(program_.waitForStarted(kWaitMs)) << "wine did not start";
    }

    // Wine's process id need not be the one of the wine command started, so the program's
    // windows are found by the class Wine gives them, the name of the .exe.
    std::optional<qt_test::XvfbSession::Window>
    WaitForWindow(const std::function<bool(const qt_test::XvfbSession::Window&)>& wanted,
                  int limitMs) {
        // For example, "corvex.exe" for any folder it lies in.
        const QString exeName = QFileInfo(exe_).fileName();
        QElapsedTimer clock;
        clock.start();
        // The search also ends as soon as the wine command stops running.
        while (clock.elapsed() < limitMs && program_.state() != QProcess::NotRunning) {
            const std::optional<QString> names =
                xvfb_.Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                               QStringLiteral("--classname"), exeName});
            // xdotool search exits with 1 when nothing matches. Xdotool then gives nothing, and
            // the loop sees an empty list.
            for (const QString& name : names.value_or(QString()).split(u'\n', Qt::SkipEmptyParts)) {
                const std::optional<QRect> geometry = xvfb_.Geometry(name);
                // A window that closed between search and geometry gives no geometry and is passed
                // over.
                if (geometry && wanted({name, *geometry})) {
                    return qt_test::XvfbSession::Window{name, *geometry};
                }
            }
            program_.waitForFinished(kPollMs);
        }
        return std::nullopt;
    }

    void FindMainWindow() {
        // Only the size is compared, so a popup of the same size would be taken as well.
        const QSize size{Scaled(kMainWindowBaseSize.width), Scaled(kMainWindowBaseSize.height)};
        const auto main = WaitForWindow(
            [&](const auto& window) {
                return window.geometry.size() == size;
            },
            kStartMs);
        // Output reads out what is buffered, so the message holds what wine and the program wrote
        // until now.
        ASSERT_TRUE(main) << "corvex.exe showed no main window of " << size.width() << "x"
                          << size.height() << "; " << Output();
        mainWindow_ = main->name;
        main_ = main->geometry;
    }

    // Reading empties QProcess's buffers, so a later call shows only newer output.
    std::string Output() {
        return "its output: " + QString::fromLocal8Bit(program_.readAllStandardOutput() +
                                                       program_.readAllStandardError())
                                    .toStdString();
    }

    // An empty QRect when the layout has no such id; the test asserts on isNull. Example: an entry
    // at x 10 in a window at screen x 100, at scale 1.5, lands at x 115.
    QRect ControlOnScreen(int id) const {
        const ControlEntry* entry = FindControlEntry(id);
        if (!entry) {
            return {};
        }
        return {main_.x() + Scaled(entry->rect.x), main_.y() + Scaled(entry->rect.y),
                Scaled(entry->rect.width), Scaled(entry->rect.height)};
    }

    // The pointer rests a moment first, so the window learns which control the press is for.
    bool ClickAt(QPoint screen) {
        // Move, rest and click run as one xdotool call. False when xdotool fails or takes more
        // than its kToolMs.
        return xvfb_
            .Xdotool({QStringLiteral("mousemove"), QString::number(screen.x()),
                      QString::number(screen.y()), QStringLiteral("sleep"), QStringLiteral("0.2"),
                      QStringLiteral("click"), QStringLiteral("1")})
            .has_value();
    }

    std::optional<QRect> WaitForMenu() {
        const auto menu = WaitForWindow(
            [&](const auto& window) {
                // Any visible window of the .exe's class other than the main one, with the menu's
                // scaled width. The height is not checked.
                return window.name != mainWindow_ && window.geometry.width() == Scaled(kMenuWidth);
            },
            kWaitMs);
        return menu ? std::optional<QRect>(menu->geometry) : std::nullopt;
    }

    std::vector<SimFrame> WaitForButtonTable() {
        // The returned frames hold whatever arrived when the upload completed or the time ran out.
        return sim_.WaitForFrames(
            [](const std::vector<SimFrame>& frames) {
                return LastButtonTable(frames).has_value();
            },
            kWaitMs);
    }

    QString exe_;
    qt_test::XvfbSession xvfb_;
    qt_test::SimProcess sim_;
    QProcess program_;
    QString mainWindow_;
    QRect main_;
};

TEST_P(Win32XvfbClickTest, ChosenFunctionReachesTheKeyOnTheMouse) {
    const MenuChoice& choice = GetParam();
    // Clearing first means that only frames caused by this test's clicks are counted.
    ASSERT_TRUE(sim_.Command(QStringLiteral("frames clear"))) << "corvex-sim did not answer";
    const QRect control = ControlOnScreen(kButtonControl);
    ASSERT_FALSE(control.isNull());
    ASSERT_TRUE(ClickAt(control.center())) << "xdotool could not click the button control";

    const std::optional<QRect> menu = WaitForMenu();
    ASSERT_TRUE(menu) << "no function menu opened; " << Output();
    // The menu's left edge sits at the control's right edge, x plus width, and its top at the
    // control's top.
    EXPECT_EQ(menu->topLeft(), QPoint(control.x() + control.width(), control.y()))
        << "the menu opens beside the control";

    // Row 5 gives 1 + 4 × 22 + 11 = 100 base units below the menu's top, and row 2 gives 34. The
    // sum is scaled as a whole.
    const int rowMiddle = kMenuFrame + (choice.row - 1) * kMenuRow + kMenuRow / 2;
    ASSERT_TRUE(ClickAt({menu->x() + menu->width() / 2, menu->y() + Scaled(rowMiddle)}))
        << "xdotool could not click the menu row";

    const std::vector<SimFrame> frames = WaitForButtonTable();
    // Searched again, since WaitForButtonTable returns the frames on a timeout too.
    const std::optional<SimFrame> table = LastButtonTable(frames);
    ASSERT_TRUE(table) << "no whole SetButtonTable upload; frames received:"
                       << FrameLines(frames).toStdString();
    // Three bytes of the first packet, as uppercase hexadecimal pairs, compared with the row's
    // code.
    EXPECT_EQ(KeyCode(*table, kKeyOfControl), choice.code)
        << "key " << kKeyOfControl << " in " << table->line.toStdString();
    // Every frame must have been applied and acknowledged, not only the button table.
    for (const SimFrame& frame : frames) {
        EXPECT_TRUE(frame.Taken()) << frame.line.toStdString();
    }
}

// One test per entry of kChoices, named like
// MenuRows/Win32XvfbClickTest.ChosenFunctionReachesTheKeyOnTheMouse/Back.
INSTANTIATE_TEST_SUITE_P(MenuRows, Win32XvfbClickTest, ::testing::ValuesIn(kChoices),
                         [](const auto& info) {
                             return std::string(info.param.name);
                         });

} // namespace
