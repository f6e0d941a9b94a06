#pragma once

// What the profile list, the pairing and the factory reset ask of the device link and of the
// program's notices. The application answers through its device session; every call comes on
// the UI thread.
class DeviceServices {
  public:
    virtual ~DeviceServices() = default;

    // SwitchProfile to `index` with its buttons and settings at the next application of
    // changes, which starts now (timer 30); the status readers skip the next two reports, which
    // still speak of the profile before.
    virtual void SwitchProfile(unsigned index) = 0;
    // The mouse can take commands (the receiver's reader clears it while the mouse is away).
    virtual bool DeviceOnline() = 0;
    // A command handle is open on the cable or Bluetooth, or on the receiver while the mouse
    // behind it is online.
    virtual bool MouseReachable() = 0;
    // Report 0xBC to the receiver; nothing without an open receiver.
    virtual void RequestPairing() = 0;
    // FactoryReset to the mouse, with the usual acknowledgement and repeats.
    virtual void SendFactoryReset() = 0;
    // Makes every upload cache equal to the current profile without sending.
    virtual void PrimeCaches() = 0;
    // Non-modal attention dialog on top of every window, with a numbered language text.
    virtual void OpenAttention(int textNumber) = 0;
    // Modal progress dialog with a numbered language text; it ends by itself.
    virtual void ShowProgress(int textNumber) = 0;
};
