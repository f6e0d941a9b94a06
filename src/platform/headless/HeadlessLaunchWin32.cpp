/*
 * Starts a LaunchCommand on Windows through CreateProcessW. Each UTF-8 argument is widened and
 * quoted into one command line, and both process handles are closed at once so the program runs on
 * without being waited for.
 */
#include "platform/headless/HeadlessLaunch.h"

#include <windows.h>

#include <string>

namespace {

// An empty string gives size 0 and so an empty result.
std::wstring Wide(const std::string& text) {
    int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

// Quoted so that CommandLineToArgvW in the started program gives the argument back unchanged.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
    line += L'"';
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are doubled only when a quote follows, plus one more to escape that quote.
        // Before the closing quote they are doubled too, so an argument ending in one backslash
        // gets two.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

} // namespace

bool StartDetached(const LaunchCommand& command) {
    if (command.arguments.empty()) {
        return false;
    }
    std::wstring line;
    for (const std::string& argument : command.arguments) {
        if (!line.empty()) {
            line += L' ';
        }
        AppendQuoted(line, Wide(argument));
    }
    const std::wstring folder = Wide(command.folder);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own writable buffer.
    // An empty folder passes null, which starts the program in the caller's folder.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
