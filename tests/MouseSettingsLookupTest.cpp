/*
 * Tests FindMouseSettings, which picks the command that opens a desktop's mouse settings from a
 * PATH string and an XDG_CURRENT_DESKTOP value. The fixture builds a new temporary folder,
 * installs small shell-script files into subfolders of it and builds a PATH string from them. The
 * case table covers the order of desktops, the execute bit, the order of PATH and folders missing
 * from PATH. Further tests check every row of the desktop table on its own and that empty, dot and
 * relative PATH entries are never searched.
 */
#include "AppTestSupport.h"
#include "platform/ProgramLaunch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

// A program file put into one of the fixture's folders.
struct Installed {
    std::string folder;
    std::string program;
    // A file without this bit is installed readable and writable only, and the lookup must skip
    // it.
    bool executable = true;
};

struct LookupCase {
    const char* what;
    std::vector<Installed> installed;
    std::vector<std::string> path; // fixture folders in PATH order
    std::string desktops;          // XDG_CURRENT_DESKTOP
    // The folder and arguments expected; no folder: nothing is found.
    std::optional<std::string> folder;
    Args arguments;
};

const LookupCase kCases[] = {
    {"nothing installed", {}, {"a", "b"}, "GNOME", std::nullopt, {}},
    {"GNOME's comes before Xfce's",
     {{"a", "xfce4-mouse-settings"}, {"b", "gnome-control-center"}},
     {"a", "b"},
     "",
     "b",
     {"gnome-control-center", "mouse"}},
    {"the running desktop's own comes first",
     {{"a", "gnome-control-center"}, {"b", "systemsettings"}},
     {"a", "b"},
     "KDE",
     "b",
     {"systemsettings", "kcm_mouse"}},
    {"one of several desktop names",
     {{"a", "gnome-control-center"}, {"a", "mate-mouse-properties"}},
     {"a"},
     "ubuntu:MATE",
     "a",
     {"mate-mouse-properties"}},
    {"the running desktop without its program: the table's order",
     {{"a", "lxqt-config-input"}, {"b", "cinnamon-settings"}},
     {"a", "b"},
     "XFCE",
     "b",
     {"cinnamon-settings", "mouse"}},
    {"a file without the execute bit is not installed",
     {{"a", "gnome-control-center", false}, {"b", "xfce4-mouse-settings"}},
     {"a", "b"},
     "GNOME",
     "b",
     {"xfce4-mouse-settings"}},
    {"the first folder of the path wins",
     {{"b", "gnome-control-center"}, {"a", "gnome-control-center"}},
     {"b", "a"},
     "",
     "b",
     {"gnome-control-center", "mouse"}},
    {"a folder not on the path is not searched",
     {{"c", "gnome-control-center"}},
     {"a", "b"},
     "",
     std::nullopt,
     {}},
};

struct MouseSettingsLookup : ::testing::Test {
    // Each test starts with a new root folder, which is removed after the test.
    fs::path root = apptest::FreshTestFolder("corvex-settings-");
    void TearDown() override { fs::remove_all(root); }

    // Writes a one-line sh script, sets its mode to owner read and write only, then adds owner
    // execute if the case asks for it.
    void Install(const Installed& file) {
        fs::create_directories(root / file.folder);
        const fs::path path = root / file.folder / file.program;
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        if (file.executable)
            fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
    }
    std::string PathOf(const std::vector<std::string>& folders) const {
        std::string text;
        for (const std::string& folder : folders)
            text += (text.empty() ? "" : ":") + (root / folder).string();
        return text;
    }
};

} // namespace

TEST_F(MouseSettingsLookup, FindsTheDesktopsProgramOnThePath) {
    for (const LookupCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // The root is emptied between cases so that files from one case cannot be found in the
        // next.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const Installed& file : c.installed)
            Install(file);
        const auto found = FindMouseSettings(PathOf(c.path), c.desktops);
        if (!c.folder) {
            EXPECT_EQ(found, std::nullopt);
            continue;
        }
        Args expected = c.arguments;
        // The expected command's first element is the program's full path; the other arguments
        // come from the case as written.
        expected[0] = (root / *c.folder / expected[0]).string();
        EXPECT_EQ(found, (LaunchCommand{expected, ""}));
    }
}

TEST_F(MouseSettingsLookup, EveryDesktopOfTheTableIsFoundAlone) {
    for (const DesktopMouseSettings& row : DesktopMouseSettingsTable()) {
        SCOPED_TRACE(std::string(row.program));
        fs::remove_all(root);
        Install({"bin", std::string(row.program)});
        const auto found = FindMouseSettings(PathOf({"bin"}), "");
        ASSERT_TRUE(found);
        EXPECT_EQ(found->arguments.front(), (root / "bin" / row.program).string());
        // Rows pad their argument list with empty strings; only the non-empty ones must appear
        // after the program path.
        const size_t arguments = std::ranges::count_if(row.arguments, [](std::string_view a) {
            return !a.empty();
        });
        ASSERT_EQ(found->arguments.size(), 1 + arguments);
        if (arguments > 0) {
            EXPECT_EQ(found->arguments.back(), row.arguments.front());
        }
    }
}

// Empty and relative entries of PATH stand for the current folder, from which nothing starts.
TEST_F(MouseSettingsLookup, TheCurrentFolderIsNeverSearched) {
    // The program is installed so that it can be reached through the current folder, which each
    // lookup below must ignore.
    Install({"here", "gnome-control-center"});
    const fs::path before = fs::current_path();
    fs::current_path(root / "here");
    // The leading, middle and trailing colons make empty entries; folder "a" does not exist, so
    // nothing can be found there.
    const auto empty = FindMouseSettings(":" + PathOf({"a"}) + "::", "");
    const auto dot = FindMouseSettings(".", "");
    fs::current_path(root);
    const auto relative = FindMouseSettings("here", "");
    // The current folder is restored before any check, so a failing check cannot leave later tests
    // running inside the root.
    fs::current_path(before);
    EXPECT_EQ(empty, std::nullopt);
    EXPECT_EQ(dot, std::nullopt);
    EXPECT_EQ(relative, std::nullopt);
    EXPECT_TRUE(FindMouseSettings(PathOf({"here"}), "")) << "the same folder named in full";
}
