#include "platform/headless/HeadlessLaunch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <spawn.h>
#include <string>
#include <thread>
#include <vector>

// posix_spawn leaves no state in the child to go wrong in a process with threads; a thread of
// its own collects the program's end so it leaves no zombie.
bool StartDetached(const LaunchCommand& command) {
    std::vector<char*> argv;
    for (const std::string& argument : command.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!command.folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, command.folder.c_str());
    }
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return false;
    }
    std::thread([pid] {
        waitpid(pid, nullptr, 0);
    }).detach();
    return true;
}
