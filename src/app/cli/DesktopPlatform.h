#pragma once

#include "platform/Platform.h"

#include <memory>

// The desktop backend the program runs on (Qt on Linux, Win32 on Windows), made before anything
// else, with the program's folder, the hand-over of a second start and the disk flush of the
// text files set up as that platform has them. argc and argv must outlive the platform.
std::unique_ptr<Platform> MakeDesktopPlatform(int& argc, char** argv);
