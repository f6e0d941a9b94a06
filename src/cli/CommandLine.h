#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The command line as UTF-8 strings, program name first. On Windows the narrow argv holds only
// what the ANSI code page can spell, so the wide command line is read instead and a folder such
// as C:\tmp\数据 arrives whole.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// argv-style pointers into `arguments`, for parsers that take (argc, argv).
std::vector<const char*> ArgumentPointers(const std::vector<std::string>& arguments);

// Text written to the console is UTF-8, as on Linux; Windows consoles otherwise read the OEM
// code page.
void UseUtf8Console();

// The folder the running program's file lies in; empty when the system does not say.
std::filesystem::path ExecutableFolder();
