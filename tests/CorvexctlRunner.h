#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

#include <cstdio>
#include <functional>
#include <string>

// Runs the corvexctl binary with the arguments and collects its output (stdout and stderr).
struct CorvexctlRun {
    int code = -1;
    std::string out;
};

namespace corvexctl_detail {

#ifdef _WIN32
// Under Wine the build folder is on drive Z:, and cmd.exe wants backslashes. The command line
// goes through the wide interface so that non-ASCII arguments arrive whole.
inline FILE* Start(const std::string& args) {
    std::string line = CORVEXCTL_PATH;
    for (char& c : line)
        c = c == '/' ? '\\' : c;
    if (line.starts_with("\\"))
        line = "Z:" + line;
    line += " " + args + " 2>&1";
    const int size = MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, wide.data(), size);
    return _wpopen(wide.c_str(), L"r");
}
inline int Finish(FILE* pipe) {
    return _pclose(pipe);
}
#else
inline FILE* Start(const std::string& args) {
    return popen((std::string(CORVEXCTL_PATH) + " " + args + " 2>&1").c_str(), "r");
}
inline int Finish(FILE* pipe) {
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

} // namespace corvexctl_detail

// `onLine` sees each line as the tool writes it, so a test can act on what the tool has done
// so far; the tool's own end bounds the wait. Arguments are UTF-8.
inline CorvexctlRun Corvexctl(const std::string& args,
                              const std::function<void(const std::string&)>& onLine = {}) {
    CorvexctlRun r;
    FILE* pipe = corvexctl_detail::Start(args);
    if (!pipe)
        return r;
    char buf[4096];
    while (fgets(buf, sizeof buf, pipe)) {
        r.out += buf;
        if (onLine)
            onLine(buf);
    }
    r.code = corvexctl_detail::Finish(pipe);
    return r;
}
