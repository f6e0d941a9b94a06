#include "CorvexOnXvfb.h"
#include "device/CommandFrame.h"
#include "mainwnd/MainWindowIds.h"
#include "mainwnd/MainWindowLayout.h"

#include <QPoint>
#include <QRect>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// The program on a private Xvfb display against corvex-sim on the virtual HID bus: xdotool
// switches a DPI level off and types a resolution into the value dialog; the emulated mouse
// receives exactly the SetDpiLevels uploads that say so.
namespace {

using qt_test::FrameLines;
using qt_test::SimFrame;

constexpr size_t kLevelByte = 5;
constexpr size_t kMaskByte = 6;
constexpr size_t kFirstRegister = 7;
// The mouse's sensor takes X and Y apart (50 DPI steps, register = step index), so the value
// box opens the X/Y dialog; its X edit has the focus, OK is at (260, 187) - (329, 207).
constexpr QSize kXYDialog{429, 217};
constexpr QPoint kOkCentre{294, 197};
constexpr int kSwitchedOff = 4;
constexpr int kTypedLevel = 2;
// The levels as the sensor's reset leaves them: 0 to 5 on, level 1 current.
constexpr uint8_t kMaskAfter = 0x3F & ~(1u << kSwitchedOff);
constexpr uint8_t kCurrentLevel = 1;
constexpr uint16_t kRegisterOf1250 = 24;

uint16_t Register(const SimFrame& frame, int level) {
    const auto at = qsizetype(kFirstRegister + size_t(level) * 2);
    return uint16_t(uint8_t(frame.bytes[at]) | uint8_t(frame.bytes[at + 1]) << 8);
}

bool IsDpiPacket(const SimFrame& frame, uint8_t packet) {
    return frame.name == QStringLiteral("SetDpiLevels") &&
           frame.bytes.size() == qsizetype(CommandFrame::kLength) &&
           uint8_t(frame.bytes[3]) == packet;
}

class QtDpiXvfbTest : public qt_test::CorvexOnXvfb {
  protected:
    QRect Control(int id) const {
        const ControlEntry* entry = FindControlEntry(id);
        return entry ? ControlOnScreen(entry->rect) : QRect();
    }
    // Polls the emulator until it holds `count` frames; the frames it holds either way.
    std::vector<SimFrame> WaitForFrameCount(size_t count) {
        return sim_.WaitForFrames(
            [count](const std::vector<SimFrame>& frames) {
                return frames.size() >= count;
            },
            kWaitMs);
    }
    // Two packets of one upload with the mask and current level the page holds now.
    void ExpectUpload(const SimFrame& first, const SimFrame& second) {
        EXPECT_TRUE(IsDpiPacket(first, kFirstOfTwo)) << first.line.toStdString();
        EXPECT_TRUE(IsDpiPacket(second, kSecondOfTwo)) << second.line.toStdString();
        for (const SimFrame* frame : {&first, &second}) {
            EXPECT_TRUE(frame->Taken()) << frame->line.toStdString();
            EXPECT_EQ(uint8_t(frame->bytes[kMaskByte]), kMaskAfter) << frame->line.toStdString();
            EXPECT_EQ(uint8_t(frame->bytes[kLevelByte]), kCurrentLevel)
                << frame->line.toStdString();
        }
    }
};

TEST_F(QtDpiXvfbTest, SwitchedOffLevelAndTypedValueReachTheMouse) {
    // The mouse reports its sensor; the program resets the DPI levels for it and shows the
    // display, which tells that the report was taken.
    ASSERT_TRUE(sim_.Command(QStringLiteral("sensor 0x95"))) << "corvex-sim did not answer";
    ASSERT_TRUE(xvfb_.WaitForWindow(
        program_,
        [&](const auto& window) {
            return window.name != mainWindow_;
        },
        kWaitMs))
        << "the status report brought up no display; " << ProgramOutput();
    ASSERT_TRUE(sim_.Command(QStringLiteral("frames clear")));
    const QRect levelSwitch = Control(kFirstDpiSwitch + kSwitchedOff);
    ASSERT_FALSE(levelSwitch.isNull());
    ASSERT_TRUE(ClickAt(levelSwitch.center())) << "xdotool could not click the level switch";
    std::vector<SimFrame> frames = WaitForFrameCount(2);
    ASSERT_EQ(frames.size(), 2u) << "frames received:" << FrameLines(frames).toStdString();
    ExpectUpload(frames[0], frames[1]);

    const QRect box = Control(kFirstDpiValueBox + kTypedLevel);
    ASSERT_TRUE(ClickAt(box.center())) << "xdotool could not click the value box";
    const QSize size{Scaled(kXYDialog.width()), Scaled(kXYDialog.height())};
    const auto dialog = xvfb_.WaitForWindow(
        program_,
        [&](const auto& window) {
            return window.name != mainWindow_ && window.geometry.size() == size;
        },
        kWaitMs);
    ASSERT_TRUE(dialog) << "no DPI X/Y dialog opened; " << ProgramOutput();
    ASSERT_TRUE(
        xvfb_.Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog->name}))
        << "xdotool could not focus the dialog";
    for (const QStringList& keys : {QStringList{QStringLiteral("key"), QStringLiteral("ctrl+a")},
                                    QStringList{QStringLiteral("type"), QStringLiteral("1234")},
                                    QStringList{QStringLiteral("key"), QStringLiteral("Return")}}) {
        ASSERT_TRUE(xvfb_.Xdotool(keys)) << "xdotool could not " << keys.join(' ').toStdString();
    }
    const QPoint ok =
        dialog->geometry.topLeft() + QPoint(Scaled(kOkCentre.x()), Scaled(kOkCentre.y()));
    ASSERT_TRUE(ClickAt(ok)) << "xdotool could not click OK";

    frames = WaitForFrameCount(4);
    ASSERT_EQ(frames.size(), 4u) << "frames received:" << FrameLines(frames).toStdString();
    ExpectUpload(frames[2], frames[3]);
    EXPECT_EQ(Register(frames[2], kTypedLevel), kRegisterOf1250)
        << "1234 typed snaps up to 1250 DPI: " << frames[2].line.toStdString();
    EXPECT_EQ(Register(frames[3], kTypedLevel), Register(frames[1], kTypedLevel))
        << "Y keeps its value without the sync switch";
    EXPECT_EQ(Register(frames[2], 0), Register(frames[0], 0)) << "the other levels stay";
}

} // namespace
