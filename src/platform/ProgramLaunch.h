#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How the desktop backends start the program stored for a button, with no shell in between:
// the program's own file when it carries the execute bit, the "#!" interpreter of a script that
// does not, the Exec line of a desktop entry. Portable, so every backend starts the same thing.

// arguments[0] is the program: a full path, or a name the backend looks up on PATH.
struct LaunchCommand {
    std::vector<std::string> arguments;
    std::string folder; // where it starts; empty: the caller's
    friend bool operator==(const LaunchCommand&, const LaunchCommand&) = default;
};

// What starting the file at an absolute path runs; nothing for a relative path, a missing file
// or a file that is none of the three kinds.
std::optional<LaunchCommand> ResolveLaunch(const std::filesystem::path& path);

// The command of a desktop entry's text: its Exec line split into arguments with the field
// codes expanded (no files are passed), started in its Path. Nothing when the entry is not an
// application, wants a terminal (Terminal=true), or its Exec line is missing or malformed.
std::optional<LaunchCommand> DesktopEntryCommand(std::string_view text,
                                                 const std::string& entryPath);

// Whether the file dialog offers the file as a program: one of the three kinds above, a desktop
// entry only when it has a command.
bool IsProgramFile(const std::filesystem::path& path);

// The mouse settings of a Linux desktop: its name as XDG_CURRENT_DESKTOP gives it, the program
// and its arguments.
struct DesktopMouseSettings {
    std::string_view desktop;
    std::string_view program;
    std::array<std::string_view, 1> arguments; // empty ones are not passed
};

// GNOME, KDE Plasma, Xfce, Cinnamon, MATE and LXQt, in that order.
std::span<const DesktopMouseSettings> DesktopMouseSettingsTable();

// The first of the table installed in a folder of `searchPath` (PATH's text), with the
// program's full path; a desktop named in `currentDesktops` (XDG_CURRENT_DESKTOP's text) goes
// before the others. Empty and relative folders are not searched. Nothing when none is found.
std::optional<LaunchCommand> FindMouseSettings(std::string_view searchPath,
                                               std::string_view currentDesktops);
