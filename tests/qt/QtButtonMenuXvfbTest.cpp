#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "XvfbProgramTest.h"
#include "settings/ButtonMenu.h"

// The program on a private Xvfb display against corvex-sim on the virtual HID bus: xdotool opens
// the function menu of a button control and clicks one of its code rows; after the apply timer
// the emulated mouse has received the button table with that code on the control's key.
namespace {

using qt_test::SimFrame;

constexpr int kButtonControl = 2015;
constexpr size_t kKeyOfControl = 2;
// The function menu: its rows with a frame pixel above and below them.
constexpr int kMenuWidth = 162;
constexpr int kMenuRow = 22;
constexpr int kMenuFrame = 1;

struct MenuChoice {
    const char* name;
    int row;          // from 1
    const char* code; // as the button table carries it
};

const MenuChoice kChoices[] = {
    {"Back", 5, "10 08 00"},
    {"RightClick", 2, "10 02 00"},
};

// Test names carry the row's name rather than the bytes of the case.
void PrintTo(const MenuChoice& choice, std::ostream* out) {
    *out << choice.name;
}

class QtButtonMenuXvfbTest : public qt_test::XvfbProgramTest,
                             public ::testing::WithParamInterface<MenuChoice> {};

TEST_P(QtButtonMenuXvfbTest, ChosenFunctionReachesTheKeyOnTheMouse) {
    const MenuChoice& choice = GetParam();
    ASSERT_TRUE(sim_.Command(QStringLiteral("frames clear"))) << "corvex-sim did not answer";

    const QRect control = ControlOnScreen(kButtonControl);
    ASSERT_TRUE(control.isValid());
    ASSERT_TRUE(ClickAt(control.center())) << "xdotool could not click the button control";

    const std::optional<QRect> menu =
        WaitForWindow([](const QRect& window) { return window.width() == Scaled(kMenuWidth); });
    ASSERT_TRUE(menu) << "no function menu opened; " << ProgramOutput();
    const int rows = int(MainMenu().size());
    ASSERT_EQ(menu->height(), Scaled(2 * kMenuFrame + rows * kMenuRow)) << "not the function menu";
    EXPECT_EQ(menu->topLeft(), QPoint(control.x() + control.width(), control.y()))
        << "the menu opens beside the control";

    const int rowMiddle = kMenuFrame + (choice.row - 1) * kMenuRow + kMenuRow / 2;
    ASSERT_TRUE(ClickAt({menu->x() + menu->width() / 2, menu->y() + Scaled(rowMiddle)}))
        << "xdotool could not click the menu row";

    const std::vector<SimFrame> frames = WaitForFrames([](const std::vector<SimFrame>& received) {
        return qt_test::LastButtonTable(received).has_value();
    });
    const std::optional<SimFrame> table = qt_test::LastButtonTable(frames);
    ASSERT_TRUE(table) << "no whole SetButtonTable upload; frames received:"
                       << qt_test::FrameLines(frames).toStdString();
    EXPECT_EQ(qt_test::KeyCode(*table, kKeyOfControl), choice.code)
        << "key " << kKeyOfControl << " in " << table->line.toStdString();
    for (const SimFrame& frame : frames) {
        EXPECT_TRUE(frame.Taken()) << frame.line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(MenuRows, QtButtonMenuXvfbTest, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
