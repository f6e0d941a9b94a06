#pragma once

#include "device/ConnectionKind.h"
#include "device/hid/HidBus.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The connection kind whose product the interface carries, when it is one of the mouse's.
std::optional<ConnectionKind> MouseKindOf(const HidInterfaceInfo& info);

// The first of the mouse's interfaces in `list` that the bus refuses for want of permission;
// nothing when each one opens or fails for another reason. Each is opened and closed at once.
std::optional<std::string> FirstDeniedInterface(HidBus& bus,
                                                const std::vector<HidInterfaceInfo>& list);

// The line a program prints on standard error when the mouse's node at `path` is there but may
// not be opened, which would otherwise look exactly like no mouse: names the node and the udev
// rule that hands it to the user.
std::string AccessDeniedLine(std::string_view program, std::string_view path);
