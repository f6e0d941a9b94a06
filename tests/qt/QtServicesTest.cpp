/*
 * Exercises the Qt platform's process-level services on the offscreen screen: screen metrics,
 * folder paths and creation, opening and launching files, single-instance hand-over and global key
 * capture. Each test uses the fixture's QtPlatform, whose program folder is the assets folder and
 * whose user data base is a fixed folder under /tmp. The launch and hand-over tests start real
 * child processes and judge them only by the files they write, their exit code and the log. For
 * that reason the helpers poll the file system with a time limit instead of waiting on a signal.
 * Key capture is observed through the window's message callback, not its key handlers.
 */
#include "QtTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace qt_test;

// Only the work area's width must match the full screen; its height may be smaller.
TEST_F(QtPlatformTest, ScreenMetricsComeFromThePrimaryScreen) {
    const Size full = platform.FullScreenSize();
    EXPECT_GT(full.width, 0);
    EXPECT_GT(full.height, 0);
    const Rect work = platform.WorkArea();
    EXPECT_EQ(work.Width(), full.width);
    EXPECT_GT(platform.LogicalDpi(), 0);
}

TEST_F(QtPlatformTest, FoldersEndWithASeparator) {
    // Assets() already ends with "/", so this equality also checks the trailing separator.
    EXPECT_EQ(platform.ProgramFolder(), Assets());
    EXPECT_EQ(platform.UserDataBase(), u"/tmp/corvex-qt-test-data/");
    EXPECT_EQ(platform.CurrentFolder().back(), u'/');
    // A platform built with default options must still give a user data base that ends in a
    // separator.
    QtPlatform defaults;
    EXPECT_EQ(defaults.UserDataBase().back(), u'/');
    const std::u16string nested = u"/tmp/corvex-qt-test-data/a/b/";
    // The nested folder is removed first so that each run really creates both missing levels, a
    // and b.
    QDir(QString::fromStdU16String(nested)).removeRecursively();
    EXPECT_TRUE(platform.EnsureFolder(nested));
    EXPECT_TRUE(QDir(QString::fromStdU16String(nested)).exists());
    EXPECT_TRUE(platform.EnsureFolder(nested)) << "an existing folder is fine";
    // An empty path is refused rather than read as the current folder.
    EXPECT_FALSE(platform.EnsureFolder(u""));
}

TEST_F(QtPlatformTest, ShellOpenRefusesWhatIsNotThere) {
    EXPECT_FALSE(platform.ShellOpen(u""));
    EXPECT_FALSE(platform.ShellOpen(u"/nonexistent/corvex/file.txt"));
}

namespace {

// Polls for up to five seconds until the file exists and is not empty; a missing file reads as
// size 0, so the loop keeps waiting. Sleeping without running the event loop is enough because the
// writer is another process.
bool WaitForFile(const QString& path) {
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo(path).size() && clock.elapsed() < 5000) {
        QThread::msleep(20);
    }
    return QFileInfo(path).size() > 0;
}

// Writes text as UTF-8 to name inside folder and returns the full path. With executable set it
// adds the owner's execute bit, so the file can be started directly.
QString Write(const QDir& folder, const QString& name, const QString& text, bool executable) {
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
    file.close();
    if (executable) {
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    return file.fileName();
}

} // namespace

// A stored path is started as the file it names: no shell ever reads it.
TEST_F(QtPlatformTest, LaunchProgramRunsExecutablesAndDesktopEntriesWithoutAShell) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir folder(temp.path());
    const QString marker = folder.filePath(QStringLiteral("ran"));
    // The file name holds a semicolon and a command: if a shell parsed the path, "touch injected"
    // would run and create that file, which the last check rules out. The script writes $0, its
    // own path, to the marker.
    const QString program =
        Write(folder, QStringLiteral("game; touch injected"),
              QStringLiteral("#!/bin/sh\necho \"$0\" > '%1'\n").arg(marker), true);
    ASSERT_TRUE(platform.LaunchProgram(program.toStdU16String()));
    ASSERT_TRUE(WaitForFile(marker)) << "the program did not run";
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("injected"))));

    const QString entryMarker = folder.filePath(QStringLiteral("entry ran"));
    const QString started = Write(folder, QStringLiteral("started.sh"),
                                  QStringLiteral("#!/bin/sh\npwd > \"$1\"\n"), true);
    // Exec quotes both the program and the marker path and ends with the %U field code. Path=/tmp
    // sets the working folder, which the started script writes to its first argument with pwd.
    const QString entry = Write(folder, QStringLiteral("game.desktop"),
                                QStringLiteral("[Desktop Entry]\nType=Application\nName=Game\n"
                                               "Exec=\"%1\" \"%2\" %U\nPath=/tmp\n")
                                    .arg(started, entryMarker),
                                false);
    ASSERT_TRUE(platform.LaunchProgram(entry.toStdU16String()));
    ASSERT_TRUE(WaitForFile(entryMarker)) << "the desktop entry's program did not run";
    QFile written(entryMarker);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // trimmed() drops the newline that pwd writes after the path.
    EXPECT_EQ(written.readAll().trimmed(), QByteArray("/tmp")) << "it starts in its Path";

    // An empty path, a relative path and a plain file without the execute bit are all refused.
    EXPECT_FALSE(platform.LaunchProgram(u""));
    EXPECT_FALSE(platform.LaunchProgram(u"relative/game"));
    EXPECT_FALSE(platform.LaunchProgram(
        Write(folder, QStringLiteral("notes.txt"), QStringLiteral("text"), false)
            .toStdU16String()));
}

// The second process asks the first to show itself and returns only after the first has
// handled it.
TEST_F(QtPlatformTest, SecondProcessHandsOverToTheFirst) {
    // The name includes this process's id, so concurrent runs of the suite do not claim the same
    // instance name.
    const QString name =
        QStringLiteral("corvex qt test %1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(platform.ClaimSingleInstance(name.toStdU16String()));
    LogWindow window(log);
    const WindowId id = platform.MakeWindow(window, WindowKind::Main, 0, {0, 0, 10, 10});
    // The hand-over reaches this window as message 2999, which the expected log line shows
    // arriving with both parameters zero.
    platform.SetHandOverWindow(id, 2999);
    QProcess second;
    QEventLoop loop;
    QObject::connect(&second, &QProcess::finished, &loop, &QEventLoop::quit);
    // The child is this same test program, started in its second-instance mode with the claimed
    // name. Exit code 0 means it found the name already held.
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--second-instance"), name});
    // If the child never finishes, the timer ends the loop so the state check fails instead of
    // hanging. Running the loop also lets this process receive and handle the child's request.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    EXPECT_EQ(second.exitCode(), 0) << "the second process was not first";
    EXPECT_EQ(log, (std::vector<std::string>{"w: msg 2999 0 0"}));
}

TEST_F(QtPlatformTest, SecondInstanceInTheSameProcessIsNotFirst) {
    const std::u16string name = u"corvex qt same process";
    ASSERT_TRUE(platform.ClaimSingleInstance(name));
    // A second QtPlatform in the same process cannot claim a name the fixture's platform already
    // holds.
    QtPlatform other;
    EXPECT_FALSE(other.ClaimSingleInstance(name));
}

TEST_F(QtPlatformTest, KeyCaptureReportsPressesAndReleasesWithVirtualKeys) {
    LogWindow window(log);
    const WindowId id = Open(window, {0, 0, 50, 50});
    QtWindow* widget = platform.Widget(id);
    ASSERT_TRUE(widget->windowHandle());
    ASSERT_TRUE(platform.StartKeyCapture(id));
    std::vector<std::string> captured;
    // Captured keys arrive as message 0x401 with the virtual key in the second argument; the top
    // bit of the third marks a release.
    window.onMessage = [&](uint32_t message, uintptr_t vk, intptr_t lParam) {
        if (message == 0x401) {
            captured.push_back((uint32_t(lParam) & 0x80000000u ? "release " : "press ") +
                               std::to_string(vk));
        }
        return intptr_t(0);
    };
    // Native key code 62 and keysym 0xFFE2 are the right-Shift codes from the virtual key table,
    // so the expected key is 161 (0xA1), not the left Shift.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 62, 0xFFE2, 0);
    // The final true marks this release as an auto-repeat, which the capture must leave out.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, 62, 0xFFE2, 0, QString(),
                     true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, 62, 0xFFE2, 0);
    QCoreApplication::sendEvent(widget->windowHandle(), &press);
    QCoreApplication::sendEvent(widget->windowHandle(), &repeat);
    QCoreApplication::sendEvent(widget->windowHandle(), &release);
    // Captured keys are reported from the event loop, so WaitFor pumps it until both entries
    // appear.
    ASSERT_TRUE(WaitFor([&] {
        return captured.size() == 2;
    }));
    EXPECT_EQ(captured, (std::vector<std::string>{"press 161", "release 161"}))
        << "the right Shift, its auto-repeat release left out";
    platform.StopKeyCapture();
    QCoreApplication::sendEvent(widget->windowHandle(), &press);
    // Settle runs the event loop for 50 ms so that a capture still active after StopKeyCapture
    // would have time to show up.
    Settle();
    EXPECT_EQ(captured.size(), 2u);
}
