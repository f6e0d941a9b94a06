#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <string>

// Runs the corvexctl binary with the arguments and collects its output (stdout and stderr).
struct CorvexctlRun {
    int code = -1;
    std::string out;
};

// `onLine` sees each line as the tool writes it, so a test can act on what the tool has done
// so far; the tool's own end bounds the wait.
inline CorvexctlRun Corvexctl(const std::string& args,
                              const std::function<void(const std::string&)>& onLine = {}) {
    CorvexctlRun r;
    FILE* pipe = popen((std::string(CORVEXCTL_PATH) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe)
        return r;
    char buf[4096];
    while (fgets(buf, sizeof buf, pipe)) {
        r.out += buf;
        if (onLine)
            onLine(buf);
    }
    int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
