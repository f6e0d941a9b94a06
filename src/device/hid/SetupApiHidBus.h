#pragma once

#include "device/hid/HidBus.h"

#include <future>
#include <memory>
#include <mutex>
#include <thread>

// The machine's HID interfaces on Windows, found through SetupAPI and opened through the HID
// class driver. Every present interface is listed, as hidraw lists every node: which vendor and
// products count is the device logic's choice. A thread of its own owns a message-only window
// registered for HID device-interface notifications, so arrivals and removals reach the listener
// without help from the user interface.
class SetupApiHidBus : public HidBus {
  public:
    SetupApiHidBus();
    ~SetupApiHidBus() override;
    SetupApiHidBus(const SetupApiHidBus&) = delete;
    SetupApiHidBus& operator=(const SetupApiHidBus&) = delete;

    // In SetupAPI's order; paths are the device interface paths in UTF-8.
    std::vector<HidInterfaceInfo> Enumerate() override;
    void SetChangeListener(ChangeListener listener) override;
    // Whether the notification window is registered: without it the bus still enumerates.
    bool Monitoring() const { return monitorWindow_ != nullptr; }

    // Hands a device notification on to the listener: `event` is WM_DEVICECHANGE's wParam and
    // `deviceType` the dbch_devicetype of its lParam (0 when there is none). Only interface
    // arrival and removal count.
    void OnDeviceChange(uintptr_t event, unsigned long deviceType);

  protected:
    // Read and write, shared, overlapped so that Cancel can end a read.
    std::unique_ptr<HidHandle> OpenInterface(const std::string& path, HidOpenError& error) override;

  private:
    void Monitor(std::promise<void>* started);

    std::mutex listenerMutex_;
    ChangeListener listener_;
    void* monitorWindow_ = nullptr;
    std::thread monitorThread_;
};
