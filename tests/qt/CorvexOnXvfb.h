#pragma once

#include "SimProcess.h"
#include "XvfbPrograms.h"
#include "XvfbSession.h"
#include "app/ScreenScale.h"
#include "mainwnd/MainWindowLayout.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qt_test {

// corvex on a private Xvfb display against corvex-sim on the virtual HID bus, with a fresh data
// folder; xdotool drives it as a user would.
class CorvexOnXvfb : public ::testing::Test {
  protected:
    static constexpr int kWaitMs = 5000;
    static constexpr QSize kScreen{1600, 1000};

    // The connections corvex-sim is plugged in with.
    explicit CorvexOnXvfb(QStringList plugs = {QStringLiteral("cable")})
        : plugs_(std::move(plugs)) {}

    void SetUp() override {
        const std::string missing =
            MissingXvfbPrograms({QStringLiteral("Xvfb"), QStringLiteral("xdotool")});
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        ASSERT_TRUE(home_.isValid()) << "no temporary folder";
        ASSERT_TRUE(xvfb_.Start(kScreen)) << "Xvfb did not report its display";
        ASSERT_TRUE(sim_.Start(QStringLiteral(CORVEX_SIM_PATH), plugs_))
            << "corvex-sim did not report its port: " << sim_.Errors().toStdString();
        StartProgram();
        if (!HasFatalFailure()) {
            FindMainWindow();
        }
    }

    void TearDown() override { StopProcess(program_); }

    static float UiScale() { return ScreenScale::UiScaleFor({kScreen.width(), kScreen.height()}); }
    static int Scaled(int base) { return static_cast<int>(float(base) * UiScale()); }

    // The control's rectangle on the screen, from its place in the layout table.
    QRect ControlOnScreen(const BaseRect& rect) const {
        return {main_.x() + Scaled(rect.x), main_.y() + Scaled(rect.y), Scaled(rect.width),
                Scaled(rect.height)};
    }

    std::string ProgramOutput() {
        const std::string ended = program_.state() == QProcess::NotRunning
                                      ? "corvex ended with " + std::to_string(program_.exitCode())
                                      : "corvex runs";
        return ended + "; its output: " +
               QString::fromLocal8Bit(program_.readAllStandardOutput() +
                                      program_.readAllStandardError())
                   .toStdString();
    }

    bool ClickAt(QPoint screen) {
        return xvfb_
            .Xdotool({QStringLiteral("mousemove"), QString::number(screen.x()),
                      QString::number(screen.y()), QStringLiteral("click"), QStringLiteral("1")})
            .has_value();
    }

    // The first window of the program besides the main one with that size.
    std::optional<QRect> WaitForWindowOfSize(QSize size) {
        const auto found = xvfb_.WaitForWindow(
            program_,
            [&](const auto& window) {
                return window.name != mainWindow_ && window.geometry.size() == size;
            },
            kWaitMs);
        return found ? std::optional<QRect>(found->geometry) : std::nullopt;
    }

    // A piece of the screen as it shows now; nothing without ImageMagick's import.
    std::optional<QImage> Grab(const QRect& area) {
        QProcess tool;
        tool.setProcessEnvironment(xvfb_.Environment());
        tool.start(QStringLiteral("import"),
                   {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
                    QStringLiteral("%1x%2+%3+%4")
                        .arg(area.width())
                        .arg(area.height())
                        .arg(area.x())
                        .arg(area.y()),
                    QStringLiteral("png:-")});
        if (!tool.waitForFinished(XvfbSession::kToolMs) || tool.exitCode() != 0) {
            StopProcess(tool);
            return std::nullopt;
        }
        QImage image;
        if (!image.loadFromData(tool.readAllStandardOutput(), "PNG")) {
            return std::nullopt;
        }
        return image;
    }

    QTemporaryDir home_;
    XvfbSession xvfb_;
    SimProcess sim_;
    QProcess program_;
    QString mainWindow_;
    QRect main_;

  private:
    // A lock folder of its own, so another corvex on the machine does not take this one's start
    // as a second instance.
    void StartProgram() {
        QProcessEnvironment environment = xvfb_.Environment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        program_.setProcessEnvironment(environment);
        program_.start(
            QStringLiteral(CORVEX_PROGRAM_PATH),
            {QStringLiteral("--virtual-device"), QStringLiteral("127.0.0.1:%1").arg(sim_.Port())});
        ASSERT_TRUE(program_.waitForStarted(XvfbSession::kStartMs)) << "corvex did not start";
    }

    // Its popups are windows of their own; the main window is the one of the scaled base size.
    void FindMainWindow() {
        const QString pid = QString::number(program_.processId());
        ASSERT_TRUE(xvfb_.Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                   QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid},
                                  XvfbSession::kStartMs))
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

    QStringList plugs_;
};

// Frames as lines for failure messages.
inline QString FrameLines(const std::vector<SimFrame>& frames) {
    QString text;
    for (const SimFrame& frame : frames) {
        text += QStringLiteral("\n  ") + frame.line;
    }
    return frames.empty() ? QStringLiteral(" none") : text;
}

} // namespace qt_test
