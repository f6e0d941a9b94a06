#pragma once

#include "SimProcess.h"
#include "XvfbSession.h"

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qt_test {

// The frames as lines for failure messages.
QString FrameLines(const std::vector<SimFrame>& frames);
// The last complete upload of the button table: its first packet followed by its second.
std::optional<SimFrame> LastButtonTable(const std::vector<SimFrame>& frames);
// A key's three code bytes as hexadecimal text ("10 08 00"); the first packet carries keys 0
// to 8.
std::string KeyCode(const SimFrame& firstPacket, size_t key);

// The program on a private Xvfb display against corvex-sim on the virtual HID bus, with a fresh
// data folder: its main window is found, xdotool clicks and types, and the emulated mouse tells
// what it received.
class XvfbProgramTest : public ::testing::Test {
  protected:
    static constexpr QSize kScreen{1600, 1000};
    static constexpr int kWaitMs = 5000;

    void SetUp() override;
    void TearDown() override;

    // A base-unit length at the program's interface scale on this screen.
    static int Scaled(int base);
    // A control of the main window's layout, in screen pixels.
    QRect ControlOnScreen(int id) const;
    bool ClickAt(QPoint screen);
    // Keys typed into the window that has the focus.
    bool Type(const QString& text);
    bool Key(const QString& key);
    // The first window of the program besides the main one that passes `wanted`.
    std::optional<QRect> WaitForWindow(const std::function<bool(const QRect&)>& wanted);
    // Until no window of the program has this geometry; false when one still has.
    bool WaitUntilGone(const QRect& geometry);
    // Polls the emulator until `done` holds for the frames it received; the frames either way.
    std::vector<SimFrame>
    WaitForFrames(const std::function<bool(const std::vector<SimFrame>&)>& done);
    std::string ProgramOutput();

    QTemporaryDir home_;
    XvfbSession xvfb_;
    SimProcess sim_;
    QProcess program_;
    QString mainWindow_;
    QRect main_;

  private:
    void StartProgram();
    void FindMainWindow();
};

} // namespace qt_test
