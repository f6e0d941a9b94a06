#pragma once

#include <filesystem>
#include <string>

// UTF-16 to UTF-8 for printing; a lone surrogate becomes U+FFFD so output stays valid.
std::string ToUtf8(const std::u16string& text);
std::u16string FromUtf8(const std::string& text);

// Paths from the command line and paths in messages, the same on every platform: a narrow
// std::filesystem::path would use the Windows ANSI code page.
std::filesystem::path PathFromUtf8(const std::string& text);
std::string PathToUtf8(const std::filesystem::path& path);
