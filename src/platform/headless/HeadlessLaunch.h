#pragma once

#include "platform/ProgramLaunch.h"

// Starts the command and lets it run on its own; false when it could not be started. One
// implementation per platform (HeadlessLaunchPosix.cpp, HeadlessLaunchWin32.cpp).
bool StartDetached(const LaunchCommand& command);
