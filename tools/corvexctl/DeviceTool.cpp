/*
 * Holds the connection steps shared by the device commands. Connect builds the bus, then the link
 * on it, then a sender that asks the link for its command handle, and it fails early with an exit
 * code at each step. Report turns one acknowledgement into a printed line and an exit code, and
 * ToolEffects prints the permission message at most once.
 */
#include "DeviceTool.h"

#include "Commands.h"
#include "DeviceBus.h"
#include "device/DeviceAccess.h"

#include <iostream>

void ToolEffects::AccessDenied(const std::string& path) {
    if (!said_)
        std::cerr << AccessDeniedLine("corvexctl", path) << "\n";
    // said_ is set on every call, so only the first refused path is printed.
    said_ = true;
}

int DeviceTool::Connect(const std::string& virtualDevice) {
    std::string error;
    bus = OpenDeviceBus(virtualDevice, &error);
    if (!bus) {
        std::cerr << "corvexctl: cannot open the device bus: " << error << "\n";
        return kExitNoBus;
    }
    link = std::make_unique<DeviceLink>(*bus, queue, effects, status);
    // The lambda asks the link for its handle each time it is called, rather than capturing one
    // handle now.
    sender = std::make_unique<CommandSender>(clock, [this] {
        return link->CommandHandle();
    });
    link->RegisterForDeviceChanges();
    link->ScanDevices();
    if (!link->AnyPresent()) {
        std::cerr << "corvexctl: no mouse found (vendor 0x04F3, products 0x026E, 0x026F, "
                     "0x026D)\n";
        return kExitNoMouse;
    }
    // A mouse that is present but whose command interface will not open gives the same exit code
    // as no mouse.
    if (!link->CommandHandle()) {
        std::cerr << "corvexctl: the mouse's command interface cannot be opened\n";
        return kExitNoMouse;
    }
    return kExitOk;
}

int DeviceTool::Report(bool acknowledged, const char* command, const std::string& done) const {
    if (!acknowledged) {
        std::cerr << "corvexctl: the mouse did not acknowledge " << command << " after "
                  << CommandSender::kAttempts << " attempts\n";
        return kExitNotAcknowledged;
    }
    std::cout << done << "\n";
    return kExitOk;
}
