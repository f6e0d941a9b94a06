#include "XvfbProgramTest.h"

#include <QPoint>
#include <QRect>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// The whole macro road on a private Xvfb display against corvex-sim: xdotool opens the macro
// manager, makes a macro, records three keys it types, closes the manager, binds the macro to a
// button through the function menu's select dialog, and the emulated mouse receives the macro
// and the button table naming its slot.
namespace {

using qt_test::SimFrame;

constexpr int kMacroManagerButton = 2062;
constexpr int kButtonControl = 2015;
constexpr size_t kKeyOfControl = 2;
// The macro dialogs, in base units.
constexpr int kLibraryWidth = 528;
constexpr int kLibraryHeight = 365;
constexpr int kSmallWidth = 319;
constexpr QPoint kNewMacro{56, 344};
constexpr QPoint kRecord{415, 62};
constexpr QPoint kClose{512, 10};
constexpr QPoint kFirstTreeRow{80, 64};
constexpr QPoint kSelectOk{264, 344};
// The function menu's macro row.
constexpr int kMenuWidth = 162;
constexpr int kMacroRowMiddle = 1 + 8 * 22 + 11;

class QtMacroXvfbTest : public qt_test::XvfbProgramTest {
  protected:
    QPoint In(const QRect& window, QPoint base) const {
        return window.topLeft() + QPoint(Scaled(base.x()), Scaled(base.y()));
    }
    std::optional<QRect> WaitForLibraryDialog() {
        return WaitForWindow([](const QRect& w) {
            return w.size() == QSize(Scaled(kLibraryWidth), Scaled(kLibraryHeight));
        });
    }
};

bool Received(const std::vector<SimFrame>& frames, const char* name) {
    return std::any_of(frames.begin(), frames.end(), [&](const SimFrame& f) {
        return f.name == QLatin1String(name);
    });
}

TEST_F(QtMacroXvfbTest, ARecordedMacroBoundToAButtonReachesTheMouse) {
    ASSERT_TRUE(sim_.Command(QStringLiteral("frames clear"))) << "corvex-sim did not answer";
    ASSERT_TRUE(ClickAt(ControlOnScreen(kMacroManagerButton).center()));
    const std::optional<QRect> manager = WaitForLibraryDialog();
    ASSERT_TRUE(manager) << "no macro manager; " << ProgramOutput();

    ASSERT_TRUE(ClickAt(In(*manager, kNewMacro)));
    const std::optional<QRect> name = WaitForWindow([](const QRect& w) {
        return w.width() == Scaled(kSmallWidth);
    });
    ASSERT_TRUE(name) << "no name dialog";
    ASSERT_TRUE(Type(QStringLiteral("Xvfb")));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    ASSERT_TRUE(WaitUntilGone(*name)) << "the name dialog stayed";

    ASSERT_TRUE(ClickAt(In(*manager, kRecord)));
    ASSERT_TRUE(Type(QStringLiteral("abc")));
    ASSERT_TRUE(ClickAt(In(*manager, kRecord)));
    ASSERT_TRUE(ClickAt(In(*manager, kClose)));
    ASSERT_TRUE(WaitUntilGone(*manager)) << "the manager stayed";

    const QRect control = ControlOnScreen(kButtonControl);
    ASSERT_TRUE(ClickAt(control.center()));
    const std::optional<QRect> menu = WaitForWindow([](const QRect& w) {
        return w.width() == Scaled(kMenuWidth);
    });
    ASSERT_TRUE(menu) << "no function menu";
    ASSERT_TRUE(ClickAt({menu->center().x(), menu->y() + Scaled(kMacroRowMiddle)}));
    const std::optional<QRect> select = WaitForLibraryDialog();
    ASSERT_TRUE(select) << "no macro select dialog";
    ASSERT_TRUE(ClickAt(In(*select, kFirstTreeRow)));
    ASSERT_TRUE(ClickAt(In(*select, kSelectOk)));

    const std::vector<SimFrame> frames = WaitForFrames([](const std::vector<SimFrame>& received) {
        // The macros follow the button table.
        const auto table = qt_test::LastButtonTable(received);
        return table && qt_test::KeyCode(*table, kKeyOfControl).starts_with("90") &&
               Received(received, "MacroData");
    });
    const std::optional<SimFrame> table = qt_test::LastButtonTable(frames);
    ASSERT_TRUE(table) << "no whole SetButtonTable upload; frames received:"
                       << qt_test::FrameLines(frames).toStdString();
    // Loop type 2 in slot 1, played once.
    EXPECT_EQ(qt_test::KeyCode(*table, kKeyOfControl), "90 21 01")
        << qt_test::FrameLines(frames).toStdString();
    EXPECT_TRUE(Received(frames, "MacroBegin")) << qt_test::FrameLines(frames).toStdString();
    const auto data = std::find_if(frames.begin(), frames.end(), [](const SimFrame& f) {
        return f.name == QLatin1String("MacroData");
    });
    ASSERT_NE(data, frames.end()) << qt_test::FrameLines(frames).toStdString();
    // Six steps of three bytes (a, b and c, each pressed and released) in slot 1.
    EXPECT_EQ(int(uint8_t(data->bytes[5])), 6 * 3 + 1) << data->line.toStdString();
    EXPECT_EQ(int(uint8_t(data->bytes[6])), 1) << data->line.toStdString();
    for (const SimFrame& frame : frames) {
        EXPECT_TRUE(frame.Taken()) << frame.line.toStdString();
    }
}

} // namespace
