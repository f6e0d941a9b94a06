#pragma once

#include "device/hid/HidBus.h"

#include <memory>
#include <string>

// The bus the device verbs work on: the virtual HID bus at HOST:PORT when given, else the
// machine's own bus (hidraw, SetupAPI).
// Nothing, with the reason in *error, when it cannot be opened.
std::unique_ptr<HidBus> OpenDeviceBus(const std::string& virtualDevice, std::string* error);
