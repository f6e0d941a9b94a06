#include "CorvexOnXvfb.h"
#include "device/CommandFrame.h"
#include "mainwnd/MainWindowColumn.h"
#include "mainwnd/MainWindowIds.h"
#include "sensor/SensorTable.h"
#include "settings/SettingsStore.h"
#include "text/TextFormat.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// The profile list and the pairing dialog of the program on a private Xvfb display, against
// corvex-sim on the virtual HID bus: xdotool chooses a profile from the list and the emulated
// mouse is switched to it; xdotool pairs the mouse with its receiver and the dialog says so.
namespace {

using qt_test::FrameLines;
using qt_test::SimFrame;

// The profile list: a header row and five profile rows of 25, a pixel of frame above and below.
constexpr int kListWidth = 230;
constexpr int kListRow = 25;
constexpr int kListRows = 6;
// The pairing dialog, its pair button and its status text.
constexpr QSize kPairingSize{429, 200};
constexpr QPoint kPairButtonMiddle{162, 170};
constexpr QRect kStatusArea{30, 74, 369, 76};
constexpr int kPairingWaitMs = 10000;
constexpr size_t kSensorSetting = 0;

bool Uniform(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0)) {
                return false;
            }
        }
    }
    return true;
}

QRect ToQRect(const Rect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

class QtProfileListXvfbTest : public qt_test::CorvexOnXvfb {
  protected:
    // The last SwitchProfile the emulator took, polled until one came or the time is up.
    std::optional<SimFrame> WaitForSwitch(std::vector<SimFrame>& frames) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kWaitMs) {
            if (auto answer = sim_.Frames()) {
                frames = std::move(*answer);
            }
            for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
                if (frame->name == QStringLiteral("SwitchProfile") && frame->Taken()) {
                    return *frame;
                }
            }
            QThread::msleep(50);
        }
        return std::nullopt;
    }
};

TEST_F(QtProfileListXvfbTest, TheThirdProfileChosenFromTheListReachesTheMouse) {
    ASSERT_TRUE(sim_.Command(QStringLiteral("frames clear"))) << "corvex-sim did not answer";
    const ControlEntry* entry = FindControlEntry(kProfileListButton);
    ASSERT_NE(entry, nullptr);
    const QRect button = ControlOnScreen(entry->rect);
    ASSERT_TRUE(ClickAt(button.center())) << "xdotool could not click the list button";

    const std::optional<QRect> list =
        WaitForWindowOfSize({Scaled(kListWidth), 2 * Scaled(1) + kListRows * Scaled(kListRow)});
    ASSERT_TRUE(list) << "no profile list opened; " << ProgramOutput();
    EXPECT_EQ(list->x(), button.x());
    EXPECT_TRUE(list->y() == button.y() + button.height() ||
                list->y() + list->height() == button.y())
        << "the list opens below the button, or above it at the screen's bottom";

    // Item 4 is the third position of the show list, which holds profile index 2 at first.
    const int rowMiddle = 1 + 3 * kListRow + kListRow / 2;
    ASSERT_TRUE(ClickAt({list->center().x(), list->y() + Scaled(rowMiddle)}));

    std::vector<SimFrame> frames;
    const std::optional<SimFrame> sent = WaitForSwitch(frames);
    ASSERT_TRUE(sent) << "no SwitchProfile; frames received:" << FrameLines(frames).toStdString();
    EXPECT_EQ(uint8_t(sent->bytes[qsizetype(CommandFrame::kPayloadOffset)]), 0x02)
        << sent->line.toStdString();
    for (const SimFrame& frame : frames) {
        EXPECT_TRUE(frame.Taken()) << frame.line.toStdString();
    }
}

// The mouse is away behind the receiver until the pairing brings it back.
class QtPairingXvfbTest : public qt_test::CorvexOnXvfb {
  protected:
    QtPairingXvfbTest() : CorvexOnXvfb({QStringLiteral("receiver")}) {}

    // Where the window places its controls with these sections open. The mouse is away before
    // any report could tell the program its sensor, so the program keeps the sensor model of a
    // fresh settings file.
    ColumnPlan Plan(const std::vector<int>& open) const {
        const SettingsStore fresh(u"/");
        SensorTables sensor;
        sensor.BuildSensorTables(
            uint16_t(TextFormat::ParseHexSetting(fresh.GetSetting(kSensorSetting, 1))));
        const Rect client{0, 0, main_.width(), main_.height()};
        return PlanMainWindow(
            [&](int header) {
                return std::find(open.begin(), open.end(), header) != open.end();
            },
            sensor.SensorPageShown(), 8, UiScale(), client);
    }
    QRect OnScreen(const std::vector<std::pair<int, Rect>>& placed, int id) const {
        for (const auto& [placedId, rect] : placed) {
            if (placedId == id) {
                return ToQRect(rect).translated(main_.topLeft());
            }
        }
        ADD_FAILURE() << "control " << id << " is not placed";
        return {};
    }

    // The window lays its column out when it paints: wait until the area shows something else.
    bool WaitForChange(const QRect& area, const QImage& before) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kWaitMs) {
            const std::optional<QImage> now = Grab(area);
            if (now && *now != before) {
                return true;
            }
            QThread::msleep(100);
        }
        return false;
    }

    // The area once something is drawn in it (more than one colour).
    std::optional<QImage> WaitForDrawing(const QRect& area) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kWaitMs) {
            std::optional<QImage> now = Grab(area);
            if (now && !Uniform(*now)) {
                return now;
            }
            QThread::msleep(100);
        }
        return std::nullopt;
    }

    bool SimSays(const QString& text) {
        const std::optional<QStringList> state = sim_.Lines(QStringLiteral("state"));
        return state && state->join(u'\n').contains(text);
    }
};

TEST_F(QtPairingXvfbTest, ThePairingDialogPairsTheMouseBehindTheReceiver) {
    const std::string missing = qt_test::MissingXvfbPrograms({QStringLiteral("import")});
    if (!missing.empty()) {
        GTEST_SKIP() << missing;
    }
    ASSERT_TRUE(sim_.Command(QStringLiteral("online 0")));
    const QRect header = OnScreen(Plan({kHeaderDpi, kHeaderLighting}).headers, kHeaderPairing);
    const QRect pair = OnScreen(Plan({kHeaderDpi, kHeaderPairing}).controls, kPairButton);
    const std::optional<QImage> closed = Grab(pair);
    ASSERT_TRUE(closed) << "import could not grab the screen";
    ASSERT_TRUE(ClickAt(header.center()));
    ASSERT_TRUE(WaitForChange(pair, *closed)) << "the pairing section did not open";
    ASSERT_TRUE(ClickAt(pair.center()));

    const std::optional<QRect> dialog =
        WaitForWindowOfSize({Scaled(kPairingSize.width()), Scaled(kPairingSize.height())});
    ASSERT_TRUE(dialog) << "no pairing dialog opened; " << ProgramOutput();
    const QRect status(dialog->topLeft() + QPoint(Scaled(kStatusArea.x()), Scaled(kStatusArea.y())),
                       QSize(Scaled(kStatusArea.width()), Scaled(kStatusArea.height())));
    const std::optional<QImage> before = WaitForDrawing(status);
    ASSERT_TRUE(before) << "the start text is not shown";
    ASSERT_TRUE(ClickAt(dialog->topLeft() +
                        QPoint(Scaled(kPairButtonMiddle.x()), Scaled(kPairButtonMiddle.y()))));

    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kPairingWaitMs && !SimSays(QStringLiteral("receiver online"))) {
        QThread::msleep(200);
    }
    EXPECT_TRUE(SimSays(QStringLiteral("pairing requests 1,"))) << "one request";
    ASSERT_TRUE(SimSays(QStringLiteral("receiver online"))) << "the mouse did not pair";

    // Paired, the text stays; while pairing it would change every second.
    QThread::msleep(1500);
    const std::optional<QImage> paired = Grab(status);
    QThread::msleep(1500);
    const std::optional<QImage> later = Grab(status);
    ASSERT_TRUE(paired && later);
    EXPECT_EQ(*paired, *later) << "the status still changes";
    EXPECT_NE(*paired, *before) << "the status still shows the start text";
}

} // namespace
