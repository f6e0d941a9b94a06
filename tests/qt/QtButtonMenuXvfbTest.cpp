#include "CorvexOnXvfb.h"
#include "device/CommandFrame.h"
#include "mainwnd/MainWindowLayout.h"
#include "settings/ButtonMenu.h"

#include <QPoint>
#include <QRect>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The program on a private Xvfb display against corvex-sim on the virtual HID bus: xdotool opens
// the function menu of a button control and clicks one of its code rows, or goes through the
// shortcut dialog; after the apply timer the emulated mouse has received the button table with
// that code on the control's key.
namespace {

using qt_test::FrameLines;
using qt_test::SimFrame;

constexpr int kButtonControl = 2015;
constexpr size_t kKeyOfControl = 2;
constexpr size_t kCodeBytes = 3;
// The function menu: its rows with a frame pixel above and below them.
constexpr int kMenuWidth = 162;
constexpr int kMenuRow = 22;
constexpr int kMenuFrame = 1;
constexpr int kShortcutRow = 10;
// The shortcut dialog, in its base units: its size, the Ctrl box and OK.
constexpr QSize kShortcutDialog{429, 140};
constexpr QPoint kCtrlBoxCentre{87, 77};
constexpr QPoint kShortcutOkCentre{294, 120};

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

// The last complete upload of the button table: its first packet followed by its second.
std::optional<SimFrame> LastButtonTable(const std::vector<SimFrame>& frames) {
    std::optional<SimFrame> first;
    std::optional<SimFrame> complete;
    for (const SimFrame& frame : frames) {
        if (frame.name != QStringLiteral("SetButtonTable") ||
            frame.bytes.size() != qsizetype(CommandFrame::kLength)) {
            continue;
        }
        const auto packet = uint8_t(frame.bytes[3]);
        if (packet == kFirstOfTwo) {
            first = frame;
        } else if (packet == kSecondOfTwo && first) {
            complete = first;
        }
    }
    return complete;
}

// The key's three code bytes as hexadecimal text; the first packet carries keys 0 to 8.
std::string KeyCode(const SimFrame& firstPacket, size_t key) {
    const auto at = qsizetype(CommandFrame::kPayloadOffset + key * kCodeBytes);
    return firstPacket.bytes.mid(at, kCodeBytes).toHex(' ').toUpper().toStdString();
}

class ProgramOnXvfb : public qt_test::CorvexOnXvfb {
  protected:
    // The first window of the process besides the main one that is as wide as the menu.
    std::optional<QRect> WaitForMenu() {
        const auto menu = xvfb_.WaitForWindow(
            program_,
            [&](const auto& window) {
                return window.name != mainWindow_ && window.geometry.width() == Scaled(kMenuWidth);
            },
            kWaitMs);
        return menu ? std::optional<QRect>(menu->geometry) : std::nullopt;
    }

    // Polls the emulator until a whole button table arrived; the frames received either way.
    std::vector<SimFrame> WaitForButtonTable() {
        return sim_.WaitForFrames(
            [](const std::vector<SimFrame>& frames) {
                return LastButtonTable(frames).has_value();
            },
            kWaitMs);
    }

    QRect ButtonControl() const {
        const ControlEntry* entry = FindControlEntry(kButtonControl);
        return entry ? ControlOnScreen(entry->rect) : QRect();
    }

    // Opens the control's function menu and clicks a row (from 1); false when no menu opened.
    bool ChooseMenuRow(int row) {
        const QRect control = ButtonControl();
        if (control.isNull() || !ClickAt(control.center())) {
            return false;
        }
        const std::optional<QRect> menu = WaitForMenu();
        if (!menu) {
            return false;
        }
        const int rowMiddle = kMenuFrame + (row - 1) * kMenuRow + kMenuRow / 2;
        return ClickAt({menu->x() + menu->width() / 2, menu->y() + Scaled(rowMiddle)});
    }
};

class QtButtonMenuXvfbTest : public ProgramOnXvfb,
                             public ::testing::WithParamInterface<MenuChoice> {};

TEST_P(QtButtonMenuXvfbTest, ChosenFunctionReachesTheKeyOnTheMouse) {
    const MenuChoice& choice = GetParam();
    ASSERT_TRUE(sim_.Command(QStringLiteral("frames clear"))) << "corvex-sim did not answer";

    const QRect control = ButtonControl();
    ASSERT_FALSE(control.isNull());
    ASSERT_TRUE(ClickAt(control.center())) << "xdotool could not click the button control";

    const std::optional<QRect> menu = WaitForMenu();
    ASSERT_TRUE(menu) << "no function menu opened; " << ProgramOutput();
    const int rows = int(MainMenu().size());
    ASSERT_EQ(menu->height(), Scaled(2 * kMenuFrame + rows * kMenuRow)) << "not the function menu";
    EXPECT_EQ(menu->topLeft(), QPoint(control.x() + control.width(), control.y()))
        << "the menu opens beside the control";

    const int rowMiddle = kMenuFrame + (choice.row - 1) * kMenuRow + kMenuRow / 2;
    ASSERT_TRUE(ClickAt({menu->x() + menu->width() / 2, menu->y() + Scaled(rowMiddle)}))
        << "xdotool could not click the menu row";

    const std::vector<SimFrame> frames = WaitForButtonTable();
    const std::optional<SimFrame> table = LastButtonTable(frames);
    ASSERT_TRUE(table) << "no whole SetButtonTable upload; frames received:"
                       << FrameLines(frames).toStdString();
    EXPECT_EQ(KeyCode(*table, kKeyOfControl), choice.code)
        << "key " << kKeyOfControl << " in " << table->line.toStdString();
    for (const SimFrame& frame : frames) {
        EXPECT_TRUE(frame.Taken()) << frame.line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(MenuRows, QtButtonMenuXvfbTest, ::testing::ValuesIn(kChoices),
                         [](const auto& info) {
                             return std::string(info.param.name);
                         });

using QtShortcutXvfbTest = ProgramOnXvfb;

// The key comes from the keyboard while the dialog has the focus, the modifier from its box.
TEST_F(QtShortcutXvfbTest, TickedCtrlAndAPressedKeyReachTheKeyOnTheMouse) {
    ASSERT_TRUE(sim_.Command(QStringLiteral("frames clear"))) << "corvex-sim did not answer";
    ASSERT_TRUE(ChooseMenuRow(kShortcutRow)) << "no function menu; " << ProgramOutput();

    const QSize size{Scaled(kShortcutDialog.width()), Scaled(kShortcutDialog.height())};
    const auto dialog = xvfb_.WaitForWindow(
        program_,
        [&](const auto& window) {
            return window.name != mainWindow_ && window.geometry.size() == size;
        },
        kWaitMs);
    ASSERT_TRUE(dialog) << "no shortcut dialog opened; " << ProgramOutput();
    const QPoint origin = dialog->geometry.topLeft();
    const auto at = [&](QPoint base) {
        return origin + QPoint(Scaled(base.x()), Scaled(base.y()));
    };

    ASSERT_TRUE(ClickAt(at(kCtrlBoxCentre))) << "xdotool could not tick Ctrl";
    ASSERT_TRUE(
        xvfb_.Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog->name}))
        << "xdotool could not focus the dialog";
    ASSERT_TRUE(xvfb_.Xdotool({QStringLiteral("key"), QStringLiteral("s")}))
        << "xdotool could not press S";
    ASSERT_TRUE(ClickAt(at(kShortcutOkCentre))) << "xdotool could not click OK";

    const std::vector<SimFrame> frames = WaitForButtonTable();
    const std::optional<SimFrame> table = LastButtonTable(frames);
    ASSERT_TRUE(table) << "no whole SetButtonTable upload; frames received:"
                       << FrameLines(frames).toStdString();
    EXPECT_EQ(KeyCode(*table, kKeyOfControl), "70 01 16")
        << "Ctrl and the usage of S on key " << kKeyOfControl << " in "
        << table->line.toStdString();
}

} // namespace
