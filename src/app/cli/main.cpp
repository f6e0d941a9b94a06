// corvex: the configuration program. Without options it runs on the desktop with the platform's
// HID; --demo puts an emulated mouse on its cable, --virtual-device uses the virtual HID bus.
#include "DesktopPlatform.h"
#include "MouseEmulator.h"
#include "app/AppModel.h"
#include "app/CCorvexApp.h"
#include "app/CMainWindow.h"
#include "device/hid/InProcessHidBus.h"
#include "device/hid/VirtualHidBus.h"
#include "ui/UiContext.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

namespace {

// Filled by the command line parser.
struct Options {
    bool demo = false;
    std::string virtualDevice;
};

// The HID bus the run talks to; the emulator, when there is one, lives beside it.
struct DeviceBus {
    // Declared before owned, so the emulator is destroyed after the in-process bus that refers to
    // it.
    std::unique_ptr<MouseEmulator> emulator;
    std::unique_ptr<HidBus> owned;
    // Non-owning; the bus the window is given.
    HidBus* bus = nullptr;
};

// Returns false when no bus could be opened; main then exits with 1.
bool OpenBus(const Options& options, Platform& platform, DeviceBus& device) {
    if (options.demo) {
        device.emulator = std::make_unique<MouseEmulator>();
        // The demo mouse is plugged on the cable before the bus is built over it.
        device.emulator->Plug(MouseConnection::Cable);
        device.emulator->SetDemo(true);
        device.owned = std::make_unique<InProcessHidBus>(*device.emulator);
    } else if (!options.virtualDevice.empty()) {
        std::string error;
        device.owned = VirtualHidBus::Connect(options.virtualDevice, &error);
        // A failed connection prints the address and the error text from Connect.
        if (!device.owned) {
            std::fprintf(stderr, "corvex: virtual HID bus %s: %s\n", options.virtualDevice.c_str(),
                         error.c_str());
            return false;
        }
    } else {
        device.owned = platform.NativeHidBus();
    }
    device.bus = device.owned.get();
    // A null native bus also counts as failure.
    return device.bus != nullptr;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App cli{"corvex: settings for the mouse, its buttons, DPI levels, lighting and macros"};
    cli.add_flag("--demo", options.demo, "run against an emulated mouse on the cable");
    cli.add_option("--virtual-device", options.virtualDevice,
                   "HOST:PORT of a virtual HID bus (corvex-sim) instead of hidraw");
    // Returns from main on a parse error or on --help.
    CLI11_PARSE(cli, argc, argv);

    std::unique_ptr<Platform> platform = MakeDesktopPlatform(argc, argv);
    DeviceBus device;
    if (!OpenBus(options, *platform, device))
        return 1;

    // The model is declared before the window that refers to it; device lives in main, so it
    // outlives the window and the tick.
    CCorvexApp app(*platform, [&](Platform& p) {
        AppModel model;
        LoadAppModel(p, model);
        UiContext ui(p, model.texts, model.folders.program, model.uiScale);
        CMainWindow window(ui, model, *device.bus);
        if (device.emulator)
            window.SetTick([&](uint32_t ms) {
                device.emulator->Advance(ms);
            });
        // The run's result is not used; main returns 0 after the application ends.
        window.DoModal();
    });
    app.InitInstance();
    return 0;
}
