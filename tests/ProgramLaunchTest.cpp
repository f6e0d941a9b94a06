/*
 * Tests how a program path becomes a LaunchCommand, made of arguments and a working folder.
 * DesktopEntryCommand is run over a table of desktop entry texts that covers field codes, quoting,
 * escapes, groups, entry types and terminal programs; nullopt means the entry cannot start. A
 * fixture writes real files into a fresh folder, some with the owner execute bit. ResolveLaunch
 * and IsProgramFile are then checked on binaries, scripts, entries, documents, folders and bad
 * paths.
 */
#include "AppTestSupport.h"
#include "platform/ProgramLaunch.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

struct EntryCase {
    const char* what;
    std::string text;
    std::optional<LaunchCommand> command;
};

// The expected results show that %U is removed, %i becomes "--icon" plus the icon name, %c the
// Name, %k the entry's own path and %% a single percent. Path= sets the working folder, which
// otherwise stays empty. Outside quotes, \s splits an argument.
const EntryCase kEntries[] = {
    {"file codes are dropped",
     "[Desktop Entry]\nType=Application\nName=Game\nExec=game --fullscreen %U\n",
     LaunchCommand{Args{"game", "--fullscreen"}, ""}},
    {"quotes and escapes",
     "[Desktop Entry]\nType=Application\nExec=\"/opt/My Game/run\" \"say \\\\\"hi\\\\\"\" a\\sb\n",
     LaunchCommand{Args{"/opt/My Game/run", "say \"hi\"", "a", "b"}, ""}},
    {"name, entry path, icon and percent",
     "[Desktop Entry]\nType=Application\nName=Game\nIcon=game\nExec=run %i --title=%c %k 100%%\n"
     "Path=/opt/game\n",
     LaunchCommand{Args{"run", "--icon", "game", "--title=Game", "/e/game.desktop", "100%"},
                   "/opt/game"}},
    {"only the main group counts",
     "[Desktop Action Other]\nExec=other\n[Desktop Entry]\nType=Application\nExec=main\n",
     LaunchCommand{Args{"main"}, ""}},
    {"a link is no program", "[Desktop Entry]\nType=Link\nURL=https://corvex.example/\n",
     std::nullopt},
    {"no exec line", "[Desktop Entry]\nType=Application\nName=Game\n", std::nullopt},
    {"unterminated quote", "[Desktop Entry]\nType=Application\nExec=\"/opt/run\n", std::nullopt},
    {"only field codes", "[Desktop Entry]\nType=Application\nExec=%U\n", std::nullopt},
    {"a terminal program is left out",
     "[Desktop Entry]\nType=Application\nExec=htop\nTerminal=true\n", std::nullopt},
    {"Terminal=false starts as usual",
     "[Desktop Entry]\nType=Application\nExec=game\nTerminal=false\n",
     LaunchCommand{Args{"game"}, ""}},
    {"not an entry at all",
     "\x7f"
     "ELF\x02\x01",
     std::nullopt},
};

} // namespace

TEST(DesktopEntryCommand, ExecLineBecomesArgumentsWithoutAShell) {
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DesktopEntryCommand(c.text, "/e/game.desktop"), c.command);
    }
}

struct ProgramFiles : ::testing::Test {
    fs::path folder = apptest::FreshTestFolder("corvex-launch-");
    // Removes the folder and every file written into it after each test.
    void TearDown() override { fs::remove_all(folder); }

    fs::path Write(const std::string& name, const std::string& text, bool executable) {
        const fs::path path = folder / name;
        // Written in binary mode so the bytes land exactly as given; the execute bit is added for
        // the owner on top of the existing permissions.
        std::ofstream(path, std::ios::binary) << text;
        if (executable)
            fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
        return path;
    }
};

TEST_F(ProgramFiles, EachKindStartsItsOwnWay) {
#ifdef _WIN32
    GTEST_SKIP() << "ELF programs, shell scripts and executable bits do not exist on Windows";
#endif
    // The literal is split in two because a hex escape takes every following hex digit, so "\x7fE"
    // would be read as one escape.
    const fs::path program = Write("game",
                                   "\x7f"
                                   "ELF",
                                   true);
    const fs::path script = Write("start.sh", "#!/bin/sh -e\necho hi\n", false);
    const fs::path entry =
        Write("game.desktop", "[Desktop Entry]\nType=Application\nExec=/opt/run\n", true);
    const fs::path document = Write("notes.txt", "not a program\n", false);
    const fs::path console =
        Write("top.desktop", "[Desktop Entry]\nType=Application\nExec=top\nTerminal=true\n", true);

    // A binary with the execute bit runs itself, with its own folder as working folder. A script
    // without the bit runs through the interpreter named on its first line, keeping that line's
    // option, with the script path last.
    EXPECT_EQ(ResolveLaunch(program), (LaunchCommand{{program.string()}, folder.string()}));
    EXPECT_EQ(ResolveLaunch(script),
              (LaunchCommand{{"/bin/sh", "-e", script.string()}, folder.string()}));
    EXPECT_EQ(ResolveLaunch(entry), (LaunchCommand{{"/opt/run"}, ""}))
        << "a desktop entry with the execute bit is still read, not run";
    EXPECT_EQ(ResolveLaunch(document), std::nullopt);
    EXPECT_EQ(ResolveLaunch(console), std::nullopt) << "a terminal program would run unseen";
    EXPECT_EQ(ResolveLaunch(folder / "missing"), std::nullopt);
    EXPECT_EQ(ResolveLaunch(fs::path("game")), std::nullopt) << "relative paths are refused";
    EXPECT_EQ(ResolveLaunch(folder), std::nullopt) << "a folder is no program";

    // Each file ResolveLaunch can start is offered by IsProgramFile.
    for (const fs::path& offered : {program, script, entry})
        EXPECT_TRUE(IsProgramFile(offered)) << offered;
    EXPECT_FALSE(IsProgramFile(document));
    EXPECT_FALSE(IsProgramFile(console)) << "the file dialog leaves out what cannot start";
    EXPECT_FALSE(IsProgramFile(folder));
}
