/*
 * Test fixture and frame helpers for the Qt build under Xvfb. SetUp starts Xvfb, then corvex-sim,
 * then the program with XDG folders inside a temporary folder, and finds its main window first by
 * process id and then by scaled size. The click, typing and window helpers wrap xdotool runs on
 * that display. The frame helpers pick the last whole SetButtonTable upload out of the emulator's
 * frames and read a key's code bytes from it.
 */
#include "XvfbProgramTest.h"

#include "XvfbPrograms.h"
#include "app/ScreenScale.h"
#include "device/CommandFrame.h"
#include "mainwnd/MainWindowLayout.h"

#include <QElapsedTimer>

namespace qt_test {

namespace {

// Used for the program's start and for its first mapped window.
constexpr int kStartMs = XvfbSession::kStartMs;
// Each key takes three bytes in the payload.
constexpr size_t kCodeBytes = 3;
constexpr int kPollMs = 50;

} // namespace

// The product is truncated toward zero when it is converted to int.
int XvfbProgramTest::Scaled(int base) {
    return static_cast<int>(base * ScreenScale::UiScaleFor({kScreen.width(), kScreen.height()}));
}

QRect XvfbProgramTest::ControlOnScreen(int id) const {
    const ControlEntry* entry = FindControlEntry(id);
    if (!entry) {
        return {};
    }
    return {main_.x() + Scaled(entry->rect.x), main_.y() + Scaled(entry->rect.y),
            Scaled(entry->rect.width), Scaled(entry->rect.height)};
}

// Each frame goes on an indented line of its own. With no frames the text is " none", so a message
// reads "frames received: none".
QString FrameLines(const std::vector<SimFrame>& frames) {
    QString text;
    for (const SimFrame& frame : frames) {
        text += QStringLiteral("\n  ") + frame.line;
    }
    return frames.empty() ? QStringLiteral(" none") : text;
}

// Only SetButtonTable frames of exactly CommandFrame::kLength bytes count. A second packet
// completes only a first one seen before it, and the first packet is returned, since it carries
// keys 0 to 8. Examples: first A, second, first B gives A; first A, first B, second gives B; no
// first before a second gives nothing.
std::optional<SimFrame> LastButtonTable(const std::vector<SimFrame>& frames) {
    std::optional<SimFrame> first;
    std::optional<SimFrame> complete;
    for (const SimFrame& frame : frames) {
        if (frame.name != QStringLiteral("SetButtonTable") ||
            frame.bytes.size() != qsizetype(CommandFrame::kLength)) {
            continue;
        }
        // Byte 3 tells which of the two packets the frame is.
        const auto packet = uint8_t(frame.bytes[3]);
        if (packet == kFirstOfTwo) {
            first = frame;
        } else if (packet == kSecondOfTwo && first) {
            complete = first;
        }
    }
    return complete;
}

std::string KeyCode(const SimFrame& firstPacket, size_t key) {
    // Key 2 starts at kPayloadOffset + 6. mid returns fewer bytes when the frame is shorter, and
    // the text then differs from any three-byte code.
    const auto at = qsizetype(CommandFrame::kPayloadOffset + key * kCodeBytes);
    return firstPacket.bytes.mid(at, kCodeBytes).toHex(' ').toUpper().toStdString();
}

// Skips, not fails, on a machine without Xvfb or xdotool.
void XvfbProgramTest::SetUp() {
    const std::string missing =
        MissingXvfbPrograms({QStringLiteral("Xvfb"), QStringLiteral("xdotool")});
    if (!missing.empty()) {
        GTEST_SKIP() << missing;
    }
    ASSERT_TRUE(home_.isValid()) << "no temporary folder";
    ASSERT_TRUE(xvfb_.Start(kScreen)) << "Xvfb did not report its display";
    ASSERT_TRUE(sim_.Start(QStringLiteral(CORVEX_SIM_PATH)))
        << "corvex-sim did not report its port: " << sim_.Errors().toStdString();
    StartProgram();
    // StartProgram's ASSERTs only return from it, so this check stops the window search after a
    // failed start.
    if (!HasFatalFailure()) {
        FindMainWindow();
    }
}

void XvfbProgramTest::TearDown() {
    // Only the program is killed here. xvfb_ stops its server in its own destructor.
    StopProcess(program_);
}

// A fresh data folder, and a lock folder of its own so another corvex on the machine does not
// take this one's start as a second instance.
void XvfbProgramTest::StartProgram() {
    QProcessEnvironment environment = xvfb_.Environment();
    // Data goes under the temporary folder, so each test starts without saved settings.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
    program_.setProcessEnvironment(environment);
    program_.start(
        QStringLiteral(CORVEX_PROGRAM_PATH),
        {QStringLiteral("--virtual-device"), QStringLiteral("127.0.0.1:%1").arg(sim_.Port())});
    ASSERT_TRUE(program_.waitForStarted(kStartMs)) << "corvex did not start";
}

// Its popups and dialogs are windows of their own; the main window is the one of the scaled
// base size.
void XvfbProgramTest::FindMainWindow() {
    // `--sync` makes xdotool wait until the process maps any window. The main window is then told
    // apart by its size within kWaitMs.
    const QString pid = QString::number(program_.processId());
    ASSERT_TRUE(xvfb_.Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                               QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid},
                              kStartMs))
        << "corvex mapped no window on " << xvfb_.Display().toStdString() << "; "
        << ProgramOutput();
    const QSize size{Scaled(kMainWindowBaseSize.width), Scaled(kMainWindowBaseSize.height)};
    const auto main = xvfb_.WaitForWindow(
        program_,
        [&](const auto& window) {
            return window.geometry.size() == size;
        },
        kWaitMs);
    ASSERT_TRUE(main) << "no main window of " << size.width() << "x" << size.height();
    mainWindow_ = main->name;
    main_ = main->geometry;
}

std::string XvfbProgramTest::ProgramOutput() {
    // The exit code only means something once the program has ended.
    const std::string ended = program_.state() == QProcess::NotRunning
                                  ? "corvex ended with " + std::to_string(program_.exitCode())
                                  : "corvex runs";
    return ended + "; its output: " +
           QString::fromLocal8Bit(program_.readAllStandardOutput() +
                                  program_.readAllStandardError())
               .toStdString();
}

// The pointer rests a moment first: a window that has just appeared learns from the move
// which control the press is for.
bool XvfbProgramTest::ClickAt(QPoint screen) {
    // A one-tenth-second rest in the same xdotool run as the move and the click.
    return xvfb_
        .Xdotool({QStringLiteral("mousemove"), QString::number(screen.x()),
                  QString::number(screen.y()), QStringLiteral("sleep"), QStringLiteral("0.1"),
                  QStringLiteral("click"), QStringLiteral("1")})
        .has_value();
}

bool XvfbProgramTest::Type(const QString& text) {
    // An 80 ms delay between keystrokes.
    return xvfb_
        .Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), text})
        .has_value();
}

bool XvfbProgramTest::Key(const QString& key) {
    // `key` takes xdotool key names such as "Return" rather than text.
    return xvfb_.Xdotool({QStringLiteral("key"), key}).has_value();
}

std::optional<QRect>
XvfbProgramTest::WaitForWindow(const std::function<bool(const QRect&)>& wanted) {
    const auto found = xvfb_.WaitForWindow(
        program_,
        [&](const auto& window) {
            // The main window is left out by its name, so `wanted` sees only popups and dialogs.
            return window.name != mainWindow_ && wanted(window.geometry);
        },
        kWaitMs);
    return found ? std::optional<QRect>(found->geometry) : std::nullopt;
}

// True as soon as no visible window of the program has exactly this geometry, which includes no
// window at all. False when the time runs out, or when the program stops running first.
bool XvfbProgramTest::WaitUntilGone(const QRect& geometry) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kWaitMs && program_.state() == QProcess::Running) {
        bool shown = false;
        for (const QString& name : xvfb_.VisibleWindows(program_.processId())) {
            // After a match, the short-circuit skips the geometry calls for the remaining windows.
            shown = shown || xvfb_.Geometry(name) == geometry;
        }
        if (!shown) {
            return true;
        }
        program_.waitForFinished(kPollMs);
    }
    return false;
}

std::vector<SimFrame>
XvfbProgramTest::WaitForFrames(const std::function<bool(const std::vector<SimFrame>&)>& done) {
    // Bounded by the fixture's kWaitMs.
    return sim_.WaitForFrames(done, kWaitMs);
}

} // namespace qt_test
