/*
 * Implements the Windows HID bus on SetupAPI and the HID class driver. Enumerate lists every
 * present HID-class device interface and describes each one through a handle opened without access
 * rights. OpenInterface opens read-write and overlapped, and pairs the handle with a read event
 * and a cancel event so a blocked ReadInput can be woken from another thread. A monitor thread
 * creates a message-only window registered for HID interface notifications, and its window
 * procedure hands WM_DEVICECHANGE to OnDeviceChange, which copies the listener under a mutex and
 * calls it outside. The constructor waits for that thread to report whether the window exists, and
 * the destructor ends the thread by closing the window.
 */
#include "device/hid/SetupApiHidBus.h"

#include <windows.h>

#include <dbt.h>
#include <setupapi.h>
// mingw-w64's HID headers lack the C linkage their functions have.
extern "C" {
#include <hidsdi.h>
}

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

namespace {

// Longer than any report a HID device sends; a length beyond it is a caller's mistake.
constexpr size_t kMaxReportLength = 4096;
// HidD_GetProductString's limit, in bytes.
constexpr ULONG kMaxNameBytes = 4093;

// The first call measures and the second converts. With length -1 the count includes the
// terminator, which is then dropped, so L"Mouse" measures 6 and returns "Mouse"; a failed
// conversion gives an empty string.
std::string Utf8(const wchar_t* text, int length = -1) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length < 0 && !out.empty())
        out.pop_back(); // the terminator
    return out;
}

// Given an explicit length, the result has no terminator; invalid UTF-8 makes the measuring call
// fail under MB_ERR_INVALID_CHARS, which leaves an empty string.
std::wstring Wide(const std::string& text) {
    int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                   static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(std::max(size, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                        out.data(), size);
    return out;
}

// A kernel handle closed with its owner.
class Handle {
  public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    ~Handle() {
        if (Valid())
            CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // Rejects both INVALID_HANDLE_VALUE, which CreateFileW returns on failure, and null, which
    // CreateEventW returns on failure.
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE Get() const { return h_; }
    // Hands the handle to a new owner; this object then closes nothing.
    HANDLE Release() { return std::exchange(h_, INVALID_HANDLE_VALUE); }

  private:
    HANDLE h_;
};

GUID HidClass() {
    GUID guid;
    HidD_GetHidGuid(&guid);
    return guid;
}

// Timeouts of a device that never answers a control transfer, as opposed to a refusal.
bool IsTimeout(DWORD code) {
    return code == ERROR_SEM_TIMEOUT || code == ERROR_TIMEOUT || code == WAIT_TIMEOUT;
}

HidOpenError OpenErrorOf(DWORD code) {
    switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return HidOpenError::AccessDenied;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_PATHNAME:
        return HidOpenError::NotFound;
    default:
        return HidOpenError::Failed;
    }
}

// The preparsed data is freed before returning either way; only the copied capabilities leave.
std::optional<HIDP_CAPS> CapsOf(HANDLE device) {
    PHIDP_PREPARSED_DATA data = nullptr;
    if (!HidD_GetPreparsedData(device, &data))
        return std::nullopt;
    HIDP_CAPS caps{};
    const bool ok = HidP_GetCaps(data, &caps) == HIDP_STATUS_SUCCESS;
    HidD_FreePreparsedData(data);
    return ok ? std::optional(caps) : std::nullopt;
}

// Opened without access rights: enough for attributes and capabilities, and it works on
// interfaces the system keeps to itself (keyboards, the pointer).
std::optional<HidInterfaceInfo> Describe(const wchar_t* path) {
    Handle device(CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr));
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof attributes;
    // An interface whose attributes cannot be read is not listed; one whose capabilities or
    // product string cannot be read is still listed, with those fields left zero or empty.
    if (!device.Valid() || !HidD_GetAttributes(device.Get(), &attributes))
        return std::nullopt;
    HidInterfaceInfo info;
    info.path = Utf8(path);
    info.vendor = attributes.VendorID;
    info.product = attributes.ProductID;
    if (auto caps = CapsOf(device.Get())) {
        info.usagePage = caps->UsagePage;
        info.usage = caps->Usage;
        info.inputReportLength = caps->InputReportByteLength;
        info.featureReportLength = caps->FeatureReportByteLength;
    }
    // 2047 characters, which is room for the kMaxNameBytes passed as the buffer length.
    wchar_t name[kMaxNameBytes / sizeof(wchar_t) + 1] = {};
    if (HidD_GetProductString(device.Get(), name, kMaxNameBytes))
        info.name = Utf8(name);
    return info;
}

// Owns the device handle and both manual-reset events; inputLength_ is the interface's input
// report length, the smallest buffer a read may use.
class SetupApiHidHandle : public HidHandle {
  public:
    SetupApiHidHandle(HANDLE device, HANDLE readEvent, HANDLE cancelEvent, size_t inputLength)
        : device_(device), readEvent_(readEvent), cancelEvent_(cancelEvent),
          inputLength_(inputLength) {}

    bool SetFeature(std::span<const uint8_t> report) override {
        if (report.empty() || report.size() > kMaxReportLength)
            return false;
        // HidD_SetFeature takes a writable buffer, so the const report is copied.
        std::vector<uint8_t> buf(report.begin(), report.end());
        return Succeeded(
            HidD_SetFeature(device_.Get(), buf.data(), static_cast<ULONG>(buf.size())));
    }

    std::optional<std::vector<uint8_t>> GetFeature(uint8_t reportId, size_t length) override {
        if (length == 0 || length > kMaxReportLength)
            return std::nullopt;
        std::vector<uint8_t> buf(length, 0);
        // HidD_GetFeature takes the wanted report id from byte 0 of the buffer it fills.
        buf[0] = reportId;
        if (!Succeeded(HidD_GetFeature(device_.Get(), buf.data(), static_cast<ULONG>(length))))
            return std::nullopt;
        return buf;
    }

    bool LastRequestTimedOut() const override { return timedOut_; }

    // The driver fills whole reports only: the buffer is at least the interface's input length,
    // and what the caller asked for is cut from it.
    std::optional<std::vector<uint8_t>> ReadInput(size_t length) override {
        if (cancelled_ || length == 0)
            return std::nullopt;
        // For example, an input length of 32 with length 8 reads into 32 bytes and returns at most
        // 8; with length 64 the buffer is 64 bytes.
        std::vector<uint8_t> buf(std::clamp(inputLength_, length, kMaxReportLength));
        OVERLAPPED overlapped{};
        overlapped.hEvent = readEvent_.Get();
        // The event is manual-reset and may still be signalled from the previous read, which would
        // end the wait before this read completes.
        ResetEvent(readEvent_.Get());
        DWORD got = 0;
        if (!ReadFile(device_.Get(), buf.data(), static_cast<DWORD>(buf.size()), &got,
                      &overlapped)) {
            // A read that completed at once skips the wait, with got already set.
            if (GetLastError() != ERROR_IO_PENDING)
                return std::nullopt;
            HANDLE waits[2] = {readEvent_.Get(), cancelEvent_.Get()};
            // Any result other than the read event, the cancel event included, cancels the pending
            // read.
            if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0)
                CancelIoEx(device_.Get(), &overlapped);
            // Waits for the read to end either way: the buffer must not be written later.
            if (!GetOverlappedResult(device_.Get(), &overlapped, &got, TRUE) || cancelled_)
                return std::nullopt;
        }
        // Zero bytes counts as the device having gone.
        if (got == 0)
            return std::nullopt;
        buf.resize(std::min<size_t>(got, length));
        return buf;
    }

    void Cancel() override {
        // The cancel event is manual-reset and stays signalled, and the flag makes later reads
        // fail before they start.
        cancelled_ = true;
        SetEvent(cancelEvent_.Get());
    }

  private:
    bool Succeeded(BOOLEAN result) {
        // GetLastError is read straight after the HID call; each request overwrites the flag.
        timedOut_ = !result && IsTimeout(GetLastError());
        return result;
    }

    Handle device_;
    Handle readEvent_;
    Handle cancelEvent_;
    size_t inputLength_;
    std::atomic<bool> cancelled_{false};
    bool timedOut_ = false;
};

constexpr wchar_t kMonitorClass[] = L"CorvexHidMonitor";

// WM_NCCREATE stores the bus passed to CreateWindowExW in the window's user data, then falls
// through to DefWindowProcW so creation goes on; messages that arrive before it find no bus and
// are not forwarded. WM_CLOSE destroys the window, and WM_DESTROY posts the quit that ends
// Monitor's message loop.
LRESULT CALLBACK MonitorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_DEVICECHANGE) {
        auto* bus = reinterpret_cast<SetupApiHidBus*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
        if (bus)
            bus->OnDeviceChange(wParam, header ? header->dbch_devicetype : 0);
        return TRUE;
    } else if (message == WM_CLOSE) {
        DestroyWindow(window);
        return 0;
    } else if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

// The promise lets the constructor return only after Monitor has stored monitorWindow_. The
// promise lives on this stack and is set once by the thread before the wait returns, and never
// touched by it again.
SetupApiHidBus::SetupApiHidBus() {
    std::promise<void> started;
    auto ready = started.get_future();
    monitorThread_ = std::thread([this, &started] {
        Monitor(&started);
    });
    ready.wait();
    // Without a window (no desktop for this process) the bus still enumerates.
    if (!monitorWindow_)
        monitorThread_.join();
}

SetupApiHidBus::~SetupApiHidBus() {
    if (monitorThread_.joinable()) {
        // WM_CLOSE is handled on the monitor thread, which created the window and so is the one
        // that can destroy it; that thread then posts the quit and leaves its loop before the join
        // returns.
        PostMessageW(static_cast<HWND>(monitorWindow_), WM_CLOSE, 0, 0);
        monitorThread_.join();
    }
}

void SetupApiHidBus::Monitor(std::promise<void>* started) {
    HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = MonitorProc;
    windowClass.hInstance = module;
    windowClass.lpszClassName = kMonitorClass;
    RegisterClassW(&windowClass); // fails harmlessly when a second bus registers it again
    // HWND_MESSAGE makes a message-only window, which has no place on the desktop but still
    // receives the registered notifications; this is the creation parameter that MonitorProc
    // stores.
    HWND window =
        CreateWindowExW(0, kMonitorClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, this);
    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    // Limits the notifications to interfaces of the HID class.
    filter.dbcc_classguid = HidClass();
    HDEVNOTIFY notify =
        window ? RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE)
               : nullptr;
    // A window without a registered notification would never hear of a change, so it is destroyed
    // and monitoring counts as absent.
    if (window && !notify) {
        DestroyWindow(window);
        window = nullptr;
    }
    monitorWindow_ = window;
    // Set only after monitorWindow_ is stored, so the constructor reads the final value.
    started->set_value();
    if (!window)
        return;
    MSG message;
    // GetMessageW returns 0 on WM_QUIT and -1 on error; both end the loop, after which the
    // notification is unregistered.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    UnregisterDeviceNotification(notify);
}

void SetupApiHidBus::OnDeviceChange(uintptr_t event, unsigned long deviceType) {
    // Only device-interface notifications count, and of those only arrival and remove-complete;
    // the rest, such as query-remove, pass without a call. The listener is copied under the mutex
    // and called outside it.
    if (deviceType != DBT_DEVTYP_DEVICEINTERFACE)
        return;
    std::optional<HidChange> change;
    if (event == DBT_DEVICEARRIVAL)
        change = HidChange::Arrival;
    else if (event == DBT_DEVICEREMOVECOMPLETE)
        change = HidChange::Removal;
    ChangeListener listener;
    {
        std::lock_guard lock(listenerMutex_);
        listener = listener_;
    }
    if (change && listener)
        listener(*change);
}

void SetupApiHidBus::SetChangeListener(ChangeListener listener) {
    std::lock_guard lock(listenerMutex_);
    listener_ = std::move(listener);
}

std::vector<HidInterfaceInfo> SetupApiHidBus::Enumerate() {
    std::vector<HidInterfaceInfo> list;
    GUID hidClass = HidClass();
    HDEVINFO set =
        SetupDiGetClassDevsW(&hidClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE)
        return list;
    SP_DEVICE_INTERFACE_DATA item{};
    item.cbSize = sizeof item;
    // The loop ends at the first index for which SetupDiEnumDeviceInterfaces finds no interface;
    // DIGCF_PRESENT leaves out interfaces of absent devices.
    for (DWORD index = 0; SetupDiEnumDeviceInterfaces(set, nullptr, &hidClass, index, &item);
         ++index) {
        DWORD size = 0;
        // Called without a buffer only to learn the record's size; its expected failure is
        // ignored.
        SetupDiGetDeviceInterfaceDetailW(set, &item, nullptr, 0, &size, nullptr);
        if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W))
            continue;
        // Aligned storage for the variable-length record.
        std::vector<DWORD> storage(size / sizeof(DWORD) + 1);
        // Dividing and adding one rounds up to whole DWORDs: a size of 150 gives 38 DWORDs, 152
        // bytes.
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(storage.data());
        // cbSize takes the size of the fixed part, not of the whole record.
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        if (!SetupDiGetDeviceInterfaceDetailW(set, &item, detail, size, nullptr, nullptr))
            continue;
        // Interfaces that Describe cannot open or query are skipped.
        if (auto info = Describe(detail->DevicePath))
            list.push_back(std::move(*info));
    }
    SetupDiDestroyDeviceInfoList(set);
    return list;
}

std::unique_ptr<HidHandle> SetupApiHidBus::OpenInterface(const std::string& path,
                                                         HidOpenError& error) {
    const std::wstring wide = Wide(path);
    // An empty path, or one that is not valid UTF-8, converts to nothing and is reported as
    // NotFound.
    if (wide.empty()) {
        error = HidOpenError::NotFound;
        return nullptr;
    }
    // FILE_FLAG_OVERLAPPED lets ReadInput wait on its events and be cancelled; shared read and
    // write let other openers keep the interface open at the same time.
    HANDLE device =
        CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (device == INVALID_HANDLE_VALUE) {
        error = OpenErrorOf(GetLastError());
        return nullptr;
    }
    // From here, owned closes the device on every early return, and the events close with their
    // own Handle objects.
    Handle owned(device);
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof attributes;
    auto caps = CapsOf(device);
    Handle readEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    Handle cancelEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // Only a HID interface is a device here.
    if (!HidD_GetAttributes(device, &attributes) || !caps || !readEvent.Valid() ||
        !cancelEvent.Valid()) {
        error = HidOpenError::Failed;
        return nullptr;
    }
    // The input report length becomes the handle's minimum read buffer.
    return std::make_unique<SetupApiHidHandle>(owned.Release(), readEvent.Release(),
                                               cancelEvent.Release(), caps->InputReportByteLength);
}
