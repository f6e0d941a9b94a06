/*
 * Supplies the SetupAPI bus as the native HID transport on Windows builds.
 */
#include "device/hid/HidNativeBus.h"
#include "device/hid/SetupApiHidBus.h"

std::unique_ptr<HidBus> MakeNativeHidBus() {
    return std::make_unique<SetupApiHidBus>();
}
