/*
 * Turns a file chosen for a button into a LaunchCommand with no shell, and finds a desktop's mouse
 * settings program. ResolveLaunch checks the path first. A .desktop file then goes through
 * EntryKeys, Unescape, SplitExec and ExpandInline in DesktopEntryCommand, an executable file is
 * taken as it is, and any other file has its "#!" line read by ScriptCommand. IsProgramFile
 * applies the same tests for the file dialog. FindMouseSettings splits the PATH and
 * XDG_CURRENT_DESKTOP texts with SplitList and walks the table twice, current desktops first.
 */
#include "platform/ProgramLaunch.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDesktopExtension = ".desktop";
constexpr std::string_view kEntryGroup = "[Desktop Entry]";
constexpr std::string_view kShebang = "#!";
// A desktop entry or a script larger than this is not one.
constexpr std::streamsize kMaxEntryBytes = 1 << 20;
// The longest "#!" line the kernel reads, so a large file is never read whole for it.
constexpr std::streamsize kMaxShebangBytes = 256;

// There are two KDE rows, so the second program name is tried only when the first is found in no
// folder of PATH.
constexpr std::array<DesktopMouseSettings, 7> kDesktopMouseSettings{{
    {"GNOME", "gnome-control-center", {"mouse"}},
    {"KDE", "systemsettings", {"kcm_mouse"}},
    {"KDE", "systemsettings5", {"kcm_mouse"}},
    {"XFCE", "xfce4-mouse-settings", {}},
    {"X-Cinnamon", "cinnamon-settings", {"mouse"}},
    {"MATE", "mate-mouse-properties", {}},
    {"LXQt", "lxqt-config-input", {}},
}};

// Field codes that stand for files, addresses and deprecated values: nothing is passed.
constexpr std::array<std::string_view, 10> kDroppedCodes{"%f", "%F", "%u", "%U", "%d",
                                                         "%D", "%n", "%N", "%v", "%m"};

// Drops spaces, tabs and carriage returns at both ends, and a string of only those gives an empty
// view. For " a=b\r", first is 1 and the last kept index is 3, so the length is 3 and the result
// is "a=b". The view points into s.
std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// True when any of owner, group or others may execute. A failed status, such as for a missing
// file, counts as not executable, and status follows symbolic links to their target.
bool IsExecutable(const fs::path& path) {
    std::error_code error;
    const fs::perms perms = fs::status(path, error).permissions();
    return !error && (perms & (fs::perms::owner_exec | fs::perms::group_exec |
                               fs::perms::others_exec)) != fs::perms::none;
}

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Reads one byte past the limit so that a file that is too long can be told apart from one of
// exactly kMaxEntryBytes: 1048577 bytes read give nothing, while 1048576 are kept. A short read
// fails the stream, but gcount still counts the bytes read.
std::optional<std::string> ReadSmallFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text(size_t(kMaxEntryBytes) + 1, '\0');
    in.read(text.data(), kMaxEntryBytes + 1);
    if (in.gcount() > kMaxEntryBytes)
        return std::nullopt;
    // Shrinks to what was read, so an empty file gives an empty string rather than nothing.
    text.resize(size_t(in.gcount()));
    return text;
}

// A file that cannot be opened reads no bytes and gives an empty string. Without a newline in the
// first kMaxShebangBytes, all of them are returned.
std::string FirstLine(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line(size_t(kMaxShebangBytes), '\0');
    in.read(line.data(), kMaxShebangBytes);
    line.resize(size_t(in.gcount()));
    return line.substr(0, line.find('\n'));
}

// The keys of the entry's main group; the first of a repeated key counts.
std::map<std::string, std::string, std::less<>> EntryKeys(std::string_view text) {
    std::map<std::string, std::string, std::less<>> keys;
    bool inGroup = false;
    std::istringstream lines{std::string(text)};
    for (std::string raw; std::getline(lines, raw);) {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        // Collecting turns on only for the exact trimmed text [Desktop Entry], and any later group
        // turns it off again.
        if (line.front() == '[') {
            inGroup = line == kEntryGroup;
            continue;
        }
        // Splits at the first '=', so a value may hold '=': "Exec=env A=1 prog" gives the key Exec
        // and the value "env A=1 prog". A line without '=' is skipped. A localised key such as
        // Name[de] is a key of its own and does not replace Name.
        const size_t equals = line.find('=');
        if (inGroup && equals != std::string_view::npos)
            keys.emplace(std::string(Trim(line.substr(0, equals))),
                         std::string(Trim(line.substr(equals + 1))));
    }
    return keys;
}

// The escapes of a string value: \s \n \t \r \\.
std::string Unescape(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        out += next == 's'   ? ' '
               : next == 'n' ? '\n'
               : next == 't' ? '\t'
               : next == 'r' ? '\r'
                             : next;
    }
    return out;
}

// Arguments separated by spaces; a double-quoted one may hold spaces and the escaped \" \` \$
// and \\. Nothing for an unterminated quote.
std::optional<std::vector<std::string>> SplitExec(std::string_view exec) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        // A run of blanks ends at most one argument. An empty pair of quotes still makes an empty
        // argument, because the quote sets inArgument.
        if (c == ' ' || c == '\t') {
            if (inArgument)
                arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else if (c == '"') {
            inArgument = true;
            // Inside quotes a backslash takes the next character literally, whatever it is, and
            // quoted text joins the text around it: a"b c"d gives the single argument "ab cd".
            // Outside quotes a backslash is an ordinary character.
            for (++i; i < exec.size() && exec[i] != '"'; ++i) {
                if (exec[i] == '\\' && i + 1 < exec.size())
                    ++i;
                current += exec[i];
            }
            if (i >= exec.size())
                return std::nullopt;
        } else {
            inArgument = true;
            current += c;
        }
    }
    if (inArgument)
        arguments.push_back(std::move(current));
    return arguments;
}

// %c the name, %k the entry's own path, %% a percent sign; other codes inside an argument go.
std::string ExpandInline(std::string_view argument, const std::string& name,
                         const std::string& entryPath) {
    std::string out;
    for (size_t i = 0; i < argument.size(); ++i) {
        // A '%' at the end of the argument is kept, and an unknown code is dropped together with
        // its percent sign. With the name N, "x%%y%c" gives "x%yN".
        if (argument[i] != '%' || i + 1 == argument.size()) {
            out += argument[i];
            continue;
        }
        const char code = argument[++i];
        if (code == '%')
            out += '%';
        else if (code == 'c')
            out += name;
        else if (code == 'k')
            out += entryPath;
    }
    return out;
}

// Builds the interpreter, at most one argument for it, and the script's path, started in the
// script's folder. The whole rest after the first blank stays one argument: "#!/usr/bin/env
// python3" gives /usr/bin/env, python3 and the path.
std::optional<LaunchCommand> ScriptCommand(const fs::path& path) {
    const std::string line = FirstLine(path);
    if (!line.starts_with(kShebang))
        return std::nullopt;
    const std::string_view rest = Trim(std::string_view(line).substr(kShebang.size()));
    const size_t space = rest.find_first_of(" \t");
    LaunchCommand command;
    command.arguments.emplace_back(rest.substr(0, space));
    if (space != std::string_view::npos && !Trim(rest.substr(space)).empty())
        command.arguments.emplace_back(Trim(rest.substr(space)));
    // An empty or relative interpreter gives nothing, so "#!" alone or "#!python" is refused.
    if (!fs::path(command.arguments.front()).is_absolute())
        return std::nullopt;
    command.arguments.push_back(path.string());
    command.folder = path.parent_path().string();
    return command;
}

} // namespace

std::optional<LaunchCommand> DesktopEntryCommand(std::string_view text,
                                                 const std::string& entryPath) {
    const auto keys = EntryKeys(text);
    // A missing key reads as empty. A missing Type therefore refuses the entry, and a missing Exec
    // splits into no arguments and fails below.
    const auto value = [&keys](std::string_view key) {
        const auto found = keys.find(key);
        return found == keys.end() ? std::string() : found->second;
    };
    // A terminal program started without one would run unseen and could wait forever for input.
    if (value("Type") != "Application" || value("Terminal") == "true")
        return std::nullopt;
    // Unescape runs before the split, so a \s in Exec becomes a space that then separates
    // arguments.
    const auto split = SplitExec(Unescape(value("Exec")));
    if (!split || split->empty())
        return std::nullopt;
    const std::string name = Unescape(value("Name"));
    const std::string icon = Unescape(value("Icon"));
    LaunchCommand command;
    // Field codes are dropped here only when they form a whole argument; a %f inside a longer
    // argument is removed by ExpandInline. %i becomes two arguments, --icon and the icon, or none
    // when Icon is empty.
    for (const std::string& argument : *split) {
        if (std::ranges::find(kDroppedCodes, argument) != kDroppedCodes.end())
            continue;
        if (argument == "%i") {
            if (!icon.empty())
                command.arguments.insert(command.arguments.end(), {"--icon", icon});
            continue;
        }
        command.arguments.push_back(ExpandInline(argument, name, entryPath));
    }
    // An Exec of dropped codes only, such as "Exec=%f", or one whose first argument expands to
    // empty, leaves no program to start.
    if (command.arguments.empty() || command.arguments.front().empty())
        return std::nullopt;
    command.folder = Unescape(value("Path"));
    return command;
}

std::optional<LaunchCommand> ResolveLaunch(const fs::path& path) {
    // A relative path, a folder or a missing file gives nothing before anything is read.
    if (!path.is_absolute() || !IsRegularFile(path))
        return std::nullopt;
    // Before the execute bit: a trusted desktop entry often carries it, yet is no program.
    if (path.extension() == kDesktopExtension) {
        const auto text = ReadSmallFile(path);
        return text ? DesktopEntryCommand(*text, path.string()) : std::nullopt;
    }
    // A file with the execute bit starts as itself in its own folder. Only a file without the bit
    // is read for a "#!" line.
    if (IsExecutable(path))
        return LaunchCommand{{path.string()}, path.parent_path().string()};
    return ScriptCommand(path);
}

// No absolute path is needed here. A desktop entry counts only when DesktopEntryCommand would
// build a command from it.
bool IsProgramFile(const fs::path& path) {
    if (!IsRegularFile(path))
        return false;
    if (path.extension() == kDesktopExtension) {
        const auto text = ReadSmallFile(path);
        return text && DesktopEntryCommand(*text, path.string());
    }
    return IsExecutable(path) || FirstLine(path).starts_with(kShebang);
}

// The span views the static table, so it stays valid for the whole run.
std::span<const DesktopMouseSettings> DesktopMouseSettingsTable() {
    return kDesktopMouseSettings;
}

namespace {

// The items of a list separated by `separator`, empty ones included.
std::vector<std::string_view> SplitList(std::string_view list, char separator) {
    std::vector<std::string_view> items;
    // A list without the separator gives one item, and an empty list gives one empty item; "a::b"
    // gives a, an empty item and b. When end is npos, substr takes the rest.
    for (size_t start = 0;;) {
        const size_t end = list.find(separator, start);
        items.push_back(list.substr(start, end - start));
        if (end == std::string_view::npos)
            return items;
        start = end + 1;
    }
}

// An empty or relative folder makes a relative candidate, which the is_absolute test skips. The
// first folder that holds a regular executable file wins.
std::optional<fs::path> FindOnPath(std::string_view program, std::string_view searchPath) {
    for (std::string_view folder : SplitList(searchPath, ':')) {
        const fs::path candidate = fs::path(folder) / program;
        if (candidate.is_absolute() && IsRegularFile(candidate) && IsExecutable(candidate))
            return candidate;
    }
    return std::nullopt;
}

// Empty table arguments are left out, so a row with {} gives just the program. The folder stays
// empty, so the caller's folder is used.
LaunchCommand SettingsCommand(const DesktopMouseSettings& row, const fs::path& program) {
    LaunchCommand command{{program.string()}, ""};
    for (std::string_view argument : row.arguments)
        if (!argument.empty())
            command.arguments.emplace_back(argument);
    return command;
}

} // namespace

std::optional<LaunchCommand> FindMouseSettings(std::string_view searchPath,
                                               std::string_view currentDesktops) {
    const std::vector<std::string_view> current = SplitList(currentDesktops, ':');
    const auto isCurrent = [&current](const DesktopMouseSettings& row) {
        return std::ranges::find(current, row.desktop) != current.end();
    };
    // The first pass covers rows of a current desktop and the second the rest, each in table
    // order. With "ubuntu:GNOME", the GNOME row is tried first; if it is not found, the KDE rows
    // lead the second pass. An empty searchPath finds nothing.
    for (bool ownDesktop : {true, false})
        for (const DesktopMouseSettings& row : kDesktopMouseSettings)
            if (isCurrent(row) == ownDesktop)
                if (const auto program = FindOnPath(row.program, searchPath))
                    return SettingsCommand(row, *program);
    return std::nullopt;
}
