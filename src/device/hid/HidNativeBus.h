#pragma once

#include "device/hid/HidBus.h"

#include <memory>

// The transport of the machine the program runs on: hidraw on Linux, SetupAPI on Windows.
std::unique_ptr<HidBus> MakeNativeHidBus();
