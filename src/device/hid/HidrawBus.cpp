/*
 * Implements the Linux HID bus on hidraw nodes. Enumeration walks udev's hidraw devices, reads
 * each parent HID device's ids, name and report descriptor, and sorts the result by node number.
 * Opening yields a handle that holds the node's descriptor and an eventfd used to break a blocked
 * read. A monitor thread owned by the bus polls a udev netlink monitor together with a stop
 * eventfd and turns add and remove actions into change notifications. The listener is copied under
 * a mutex and called without it, so it may replace itself from inside the call.
 */
#include "device/hid/HidrawBus.h"

#include "device/hid/HidReportDescriptor.h"

#include <fcntl.h>
#include <libudev.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The ioctl size field has 14 bits; HID reports are far shorter anyway.
constexpr size_t kMaxReportLength = 4096;

// Owns the hidraw descriptor and the cancel eventfd and closes both; feature requests are ioctls,
// and input reads poll the node together with the eventfd.
class HidrawHandle : public HidHandle {
  public:
    HidrawHandle(int fd, int cancelFd) : fd_(fd), cancelFd_(cancelFd) {}
    ~HidrawHandle() override {
        close(fd_);
        close(cancelFd_);
    }

    // The ioctl takes a writable buffer, so the const report is copied; an empty report or one
    // longer than kMaxReportLength fails before any call.
    bool SetFeature(std::span<const uint8_t> report) override {
        if (report.empty() || report.size() > kMaxReportLength)
            return false;
        std::vector<uint8_t> buf(report.begin(), report.end());
        return Succeeded(ioctl(fd_, HIDIOCSFEATURE(buf.size()), buf.data()));
    }

    std::optional<std::vector<uint8_t>> GetFeature(uint8_t reportId, size_t length) override {
        if (length == 0 || length > kMaxReportLength)
            return std::nullopt;
        std::vector<uint8_t> buf(length, 0);
        // The ioctl takes the wanted report id from byte 0 of the same buffer it fills.
        buf[0] = reportId;
        // A shorter answer leaves the rest zero: callers get exactly `length` bytes.
        if (!Succeeded(ioctl(fd_, HIDIOCGFEATURE(length), buf.data())))
            return std::nullopt;
        return buf;
    }

    bool LastRequestTimedOut() const override { return timedOut_; }

    // A length of 0 leaves the buffer empty, so the loop never runs and the read fails at once;
    // longer requests are capped at kMaxReportLength and the result is cut to the bytes actually
    // read.
    std::optional<std::vector<uint8_t>> ReadInput(size_t length) override {
        std::vector<uint8_t> buf(std::min(length, kMaxReportLength));
        while (!cancelled_ && !buf.empty()) {
            pollfd fds[2] = {{fd_, POLLIN, 0}, {cancelFd_, POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return std::nullopt;
            }
            // Cancel, a signalled eventfd, or an error or hang-up on the node all end the reader;
            // the eventfd stays readable once written, so every later poll returns at once as
            // well.
            if (cancelled_ || fds[1].revents || (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)))
                return std::nullopt;
            ssize_t n = read(fd_, buf.data(), buf.size());
            // An interrupted read, or one with nothing to hand yet, goes back to polling instead
            // of ending the reader.
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            // Zero bytes counts as the device having gone.
            if (n <= 0)
                return std::nullopt;
            buf.resize(static_cast<size_t>(n));
            return buf;
        }
        return std::nullopt;
    }

    void Cancel() override {
        // The flag is set before the eventfd write, so a reader woken by the write, or one that
        // checks the flag before polling, sees it.
        cancelled_ = true;
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(cancelFd_, &one, sizeof one);
    }

  private:
    // The kernel gives up on a control transfer the device never answers with ETIMEDOUT.
    bool Succeeded(int result) {
        // Each request overwrites the flag, so it describes only the latest SetFeature or
        // GetFeature; errno is read straight after the ioctl, before anything else can change it.
        timedOut_ = result < 0 && errno == ETIMEDOUT;
        return result >= 0;
    }

    int fd_;
    int cancelFd_;
    std::atomic<bool> cancelled_{false};
    bool timedOut_ = false;
};

// Maps an open errno onto the bus's reasons; for example, EACCES from a node without read-write
// permission becomes AccessDenied.
HidOpenError OpenErrorOf(int code) {
    switch (code) {
    case EACCES:
    case EPERM:
        return HidOpenError::AccessDenied;
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
        return HidOpenError::NotFound;
    default:
        return HidOpenError::Failed;
    }
}

// Gives the trailing decimal number of a path, or -1 when there is none: "/dev/hidraw10" gives 10,
// and "/dev/hidraw" gives -1 because its last character is already a non-digit.
int DeviceNumber(const std::string& path) {
    size_t digits = path.find_last_not_of("0123456789") + 1;
    return digits < path.size() ? std::atoi(path.c_str() + digits) : -1;
}

// Prefers the descriptor sysfs exposes under the parent HID device. Only when that yields nothing
// does it open the node and ask with HIDIOCGRDESCSIZE and HIDIOCGRDESC; any failure returns the
// bytes gathered so far, which are none.
std::vector<uint8_t> ReadDescriptor(udev_device* hid, const char* devnode) {
    std::ifstream file(std::string(udev_device_get_syspath(hid)) + "/report_descriptor",
                       std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    if (!bytes.empty())
        return bytes;
    int fd = open(devnode, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return bytes;
    int size = 0;
    hidraw_report_descriptor desc{};
    // The size is checked against HID_MAX_DESCRIPTOR_SIZE because the descriptor struct's value
    // array holds no more.
    if (ioctl(fd, HIDIOCGRDESCSIZE, &size) >= 0 && size > 0 && size <= HID_MAX_DESCRIPTOR_SIZE) {
        desc.size = static_cast<uint32_t>(size);
        if (ioctl(fd, HIDIOCGRDESC, &desc) >= 0)
            bytes.assign(desc.value, desc.value + desc.size);
    }
    close(fd);
    return bytes;
}

std::optional<HidInterfaceInfo> Describe(udev_device* dev) {
    const char* devnode = udev_device_get_devnode(dev);
    udev_device* hid = udev_device_get_parent_with_subsystem_devtype(dev, "hid", nullptr);
    // Nodes without a device node or a parent in the hid subsystem are not listed.
    if (!devnode || !hid)
        return std::nullopt;
    HidInterfaceInfo info;
    info.path = devnode;
    unsigned bus = 0, vendor = 0, product = 0;
    const char* id = udev_device_get_property_value(hid, "HID_ID");
    // HID_ID holds bus, vendor and product in hex, separated by colons, so
    // "0003:00001234:00005678" gives vendor 0x1234 and product 0x5678; when it is missing or
    // malformed, both stay 0.
    if (id && std::sscanf(id, "%x:%x:%x", &bus, &vendor, &product) == 3) {
        info.vendor = static_cast<uint16_t>(vendor);
        info.product = static_cast<uint16_t>(product);
    }
    if (const char* name = udev_device_get_property_value(hid, "HID_NAME"))
        info.name = name;
    // Usage and report lengths come from parsing the descriptor, not from udev properties.
    auto caps = HidReportDescriptor::Parse(ReadDescriptor(hid, devnode));
    info.usagePage = caps.usagePage;
    info.usage = caps.usage;
    info.inputReportLength = caps.inputReportLength;
    info.featureReportLength = caps.featureReportLength;
    return info;
}

} // namespace

// The monitor gets a udev context of its own, kept until destruction, while Enumerate makes a
// fresh one per call.
HidrawBus::HidrawBus() {
    monitorUdev_ = udev_new();
    if (monitorUdev_)
        monitor_ = udev_monitor_new_from_netlink(monitorUdev_, "udev");
    // A monitor that cannot filter on hidraw or cannot start receiving is dropped.
    if (monitor_ &&
        (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
         udev_monitor_enable_receiving(monitor_) < 0)) {
        udev_monitor_unref(monitor_);
        monitor_ = nullptr;
    }
    stopFd_ = eventfd(0, EFD_CLOEXEC);
    // Without a monitor (no netlink in a container) the bus still enumerates.
    if (monitor_ && stopFd_ >= 0)
        monitorThread_ = std::thread([this] {
            Monitor();
        });
}

// The stop eventfd wakes Monitor's poll; the thread is joined before the fds and udev objects it
// uses are released.
HidrawBus::~HidrawBus() {
    if (monitorThread_.joinable()) {
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(stopFd_, &one, sizeof one);
        monitorThread_.join();
    }
    if (stopFd_ >= 0)
        close(stopFd_);
    if (monitor_)
        udev_monitor_unref(monitor_);
    if (monitorUdev_)
        udev_unref(monitorUdev_);
}

// Nodes that Describe cannot read are skipped; the stable sort keeps udev's order among paths with
// equal numbers, such as those without a number.
std::vector<HidInterfaceInfo> HidrawBus::Enumerate() {
    std::vector<HidInterfaceInfo> list;
    udev* u = udev_new();
    if (!u)
        return list;
    udev_enumerate* e = udev_enumerate_new(u);
    if (e && udev_enumerate_add_match_subsystem(e, "hidraw") >= 0 &&
        udev_enumerate_scan_devices(e) >= 0) {
        udev_list_entry* entry;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(e)) {
            udev_device* dev = udev_device_new_from_syspath(u, udev_list_entry_get_name(entry));
            if (!dev)
                continue;
            if (auto info = Describe(dev))
                list.push_back(std::move(*info));
            udev_device_unref(dev);
        }
    }
    if (e)
        udev_enumerate_unref(e);
    udev_unref(u);
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return DeviceNumber(a.path) < DeviceNumber(b.path);
    });
    return list;
}

std::unique_ptr<HidHandle> HidrawBus::OpenInterface(const std::string& path, HidOpenError& error) {
    // Opened blocking: ReadInput waits through poll, not through O_NONBLOCK.
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        error = OpenErrorOf(errno);
        return nullptr;
    }
    struct stat st {};
    int cancelFd = -1;
    // A path that opens but is not a character device, such as a regular file, is closed and
    // reported as Failed, as is a failure to make the cancel eventfd.
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || (cancelFd = eventfd(0, EFD_CLOEXEC)) < 0) {
        close(fd);
        error = HidOpenError::Failed;
        return nullptr;
    }
    return std::make_unique<HidrawHandle>(fd, cancelFd);
}

void HidrawBus::SetChangeListener(ChangeListener listener) {
    // Takes the same mutex Monitor holds while copying the listener, so a replacement never races
    // that copy.
    std::lock_guard lock(listenerMutex_);
    listener_ = std::move(listener);
}

// Runs on the monitor thread until the stop eventfd fires or poll fails with anything other than
// EINTR.
void HidrawBus::Monitor() {
    int monitorFd = udev_monitor_get_fd(monitor_);
    for (;;) {
        pollfd fds[2] = {{monitorFd, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        udev_device* dev = udev_monitor_receive_device(monitor_);
        if (!dev)
            continue;
        // Actions other than add and remove, such as change, are received and then discarded.
        const char* action = udev_device_get_action(dev);
        std::optional<HidChange> change;
        if (action && std::strcmp(action, "add") == 0)
            change = HidChange::Arrival;
        else if (action && std::strcmp(action, "remove") == 0)
            change = HidChange::Removal;
        udev_device_unref(dev);
        // The listener is copied under the lock and called outside it, so it can call
        // SetChangeListener without deadlocking.
        ChangeListener listener;
        {
            std::lock_guard lock(listenerMutex_);
            listener = listener_;
        }
        if (change && listener)
            listener(*change);
    }
}
