#include "XvfbProgramTest.h"
#include "app/ScreenScale.h"
#include "mainwnd/MainWindowColumn.h"
#include "mainwnd/MainWindowIds.h"

#include <QPoint>
#include <QRect>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

// The polling rate on a private Xvfb display against corvex-sim: xdotool opens the polling
// section and clicks the 1000 Hz radio, and the emulated mouse receives that rate and nothing
// else.
namespace {

using qt_test::FrameLines;
using qt_test::SimFrame;

constexpr int kRate125 = kFirstPollingRadio + 0;
constexpr int kRate1000 = kFirstPollingRadio + 3;
constexpr int kFullRateClass = 8;
// A click on a control that the program has not laid out yet reaches nothing; it is tried again.
constexpr int kAttempts = 3;

class QtPollingXvfbTest : public qt_test::XvfbProgramTest {
  protected:
    // Where the painting puts a control of the column while these sections are open.
    QPoint Placed(int id, const std::set<int>& open) const {
        const auto isOpen = [&open](int header) {
            return open.contains(header);
        };
        const float scale = ScreenScale::UiScaleFor({kScreen.width(), kScreen.height()});
        const Rect client{0, 0, main_.width(), main_.height()};
        const ColumnPlan plan = PlanMainWindow(isOpen, false, kFullRateClass, scale, client);
        for (const auto& placed : {plan.headers, plan.controls})
            for (const auto& [control, rect] : placed)
                if (control == id)
                    return main_.topLeft() +
                           QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        return {};
    }
    // Clicks the radio until the mouse receives a polling rate; the frames it received.
    std::vector<SimFrame> ChooseRate(int radio) {
        std::vector<SimFrame> frames;
        for (int attempt = 0; attempt < kAttempts && frames.empty(); ++attempt) {
            if (!ClickAt(Placed(radio, {kHeaderDpi, kHeaderPolling})))
                break;
            frames = WaitForFrames([](const std::vector<SimFrame>& received) {
                return std::ranges::any_of(received, [](const SimFrame& f) {
                    return f.name == QStringLiteral("SetPollingRate");
                });
            });
        }
        return frames;
    }
};

TEST_F(QtPollingXvfbTest, TheThousandHertzRadioSendsExactlyThatRate) {
    // The mouse reports its rate class, so the program offers the seven radios.
    ASSERT_TRUE(sim_.Command(QStringLiteral("rate 8"))) << "corvex-sim did not answer";
    ASSERT_TRUE(ClickAt(Placed(kHeaderPolling, {kHeaderDpi, kHeaderLighting})));

    // The mouse starts at 1000 Hz: another rate first, so that 1000 Hz is a change.
    const std::vector<SimFrame> first = ChooseRate(kRate125);
    ASSERT_FALSE(first.empty()) << "no polling rate for 125 Hz; " << ProgramOutput();
    ASSERT_TRUE(sim_.Command(QStringLiteral("frames clear")));

    const std::vector<SimFrame> frames = ChooseRate(kRate1000);
    ASSERT_EQ(frames.size(), 1u) << FrameLines(frames).toStdString();
    const SimFrame& sent = frames.front();
    EXPECT_EQ(sent.name, QStringLiteral("SetPollingRate"));
    EXPECT_TRUE(sent.Taken()) << sent.line.toStdString();
    ASSERT_EQ(sent.bytes.size(), 32);
    EXPECT_EQ(uint8_t(sent.bytes[5]), 0x01) << sent.line.toStdString();
    EXPECT_TRUE(std::all_of(sent.bytes.begin() + 6, sent.bytes.end(), [](char b) {
        return b == 0;
    })) << sent.line.toStdString();
}

} // namespace
