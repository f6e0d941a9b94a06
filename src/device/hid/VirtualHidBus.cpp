/*
 * Connects to a device program over loopback TCP and presents that program's interfaces as a
 * HidBus. A shared Link owns the socket and all connection state. A receiver thread decodes
 * incoming messages and dispatches them under the link's mutex: it updates the interface map,
 * fills reply slots keyed by sequence number, appends input reports to per-handle queues, and then
 * wakes every waiter through one condition variable. Requests from any thread register a slot,
 * send without the main mutex, and wait for the receiver to fill the slot or for the connection to
 * drop. Handles and the receiver thread hold the Link by shared_ptr, and change notifications
 * reach the listener outside the main mutex.
 */
#include "device/hid/VirtualHidBus.h"

#include "device/hid/VirtualHidSocket.h"
#include "device/hid/VirtualHidWire.h"

#include <charconv>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

using namespace VirtualHid;

namespace {

// Each open handle keeps at most 64 input reports; when a 65th arrives the oldest is dropped, so a
// reader that falls behind loses its earliest reports instead of growing memory.
constexpr size_t kMaxQueuedReports = 64;
constexpr char kPathPrefix[] = "virtual:";

// There is one queue per open handle, so two handles on the same id each receive their own copy of
// every report. Cancel sets cancelled for that handle only, while gone means the interface
// detached or the connection was lost. All fields are read and written under the Link mutex.
struct InputQueue {
    uint16_t id = 0;
    std::deque<std::vector<uint8_t>> reports;
    bool cancelled = false;
    bool gone = false;
};

// Accepts only a complete unsigned decimal number up to 65535: "12" gives 12, while "", "12x",
// "-1" and "70000" each give nullopt.
std::optional<uint16_t> ParseNumber(const std::string& text) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value > 0xFFFF)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

std::optional<uint16_t> ParsePort(const std::string& hostPort, std::string* error) {
    // Splitting at the last colon turns "localhost:5000" into host "localhost" and port text
    // "5000". With no colon, substr(0, npos) keeps the whole string, and the npos check refuses
    // it.
    auto colon = hostPort.rfind(':');
    std::string host = hostPort.substr(0, colon);
    if (colon == std::string::npos || (host != "127.0.0.1" && host != "localhost")) {
        *error =
            "the virtual device must be 127.0.0.1:PORT or localhost:PORT, not \"" + hostPort + "\"";
        return std::nullopt;
    }
    // A trailing colon leaves empty port text, which ParseNumber refuses. Port 0 is rejected as
    // well.
    auto port = ParseNumber(hostPort.substr(colon + 1));
    if (!port || *port == 0) {
        *error = "bad port in \"" + hostPort + "\"";
        return std::nullopt;
    }
    return port;
}

HidInterfaceInfo ToInfo(const Attach& a) {
    // The path is the prefix followed by the decimal id, so id 7 becomes "virtual:7";
    // OpenInterface parses this form back.
    return HidInterfaceInfo{kPathPrefix + std::to_string(a.id),
                            a.vendor,
                            a.product,
                            a.usagePage,
                            a.usage,
                            a.inputLength,
                            a.featureLength,
                            a.name};
}

} // namespace

// The receiver thread and every handle share this object, so it can outlive the bus. The mutex
// guards the flags, interfaces, pending, queues, replyTimeout and every InputQueue field, and
// changed is notified after each dispatched message and on loss.
struct VirtualHidBus::Link {
    explicit Link(Socket socket) : fd(socket) {}
    ~Link() { CloseSocket(fd); }

    Socket fd;
    std::mutex sendMutex; // keeps messages whole; separate so the receiver never waits on it

    std::mutex mutex;
    std::condition_variable changed;
    bool connected = true;
    bool closing = false;
    bool ready = false;
    std::map<uint16_t, HidInterfaceInfo> interfaces;
    uint32_t nextSeq = 1;
    // Each slot stays empty until the receiver stores its reply. Request keeps an iterator to its
    // own slot across unlocking, which is possible because std::map iterators survive other
    // entries being inserted or erased.
    std::map<uint32_t, std::optional<VirtualHid::Reply>> pending;
    std::vector<std::shared_ptr<InputQueue>> queues;
    std::chrono::milliseconds replyTimeout = kReplyTimeout;

    std::mutex listenerMutex;
    ChangeListener listener;

    // An empty encoding counts as a failed send. Only sendMutex is taken here, so Request can send
    // while the receiver keeps dispatching.
    bool Send(const Message& message) {
        auto bytes = Encode(message);
        std::lock_guard lock(sendMutex);
        return !bytes.empty() && SendAll(fd, bytes);
    }

    // Sends the request that `make` builds for a fresh seq and waits for its reply; `timedOut`
    // tells a device that never answered from a lost connection.
    template <typename Make>
    std::optional<VirtualHid::Reply> Request(Make make, bool* timedOut = nullptr) {
        std::unique_lock lock(mutex);
        if (timedOut)
            *timedOut = false;
        if (!connected)
            return std::nullopt;
        // The seq starts at 1 and is taken under the mutex, so concurrent requests never share a
        // slot.
        uint32_t seq = nextSeq++;
        auto slot = pending.emplace(seq, std::nullopt).first;
        // The mutex is released for the write so the receiver can still dispatch, including this
        // very reply, while the send blocks.
        lock.unlock();
        bool sent = Send(make(seq));
        lock.lock();
        if (sent)
            changed.wait_for(lock, replyTimeout, [&] {
                return slot->second || !connected;
            });
        std::optional<VirtualHid::Reply> reply;
        if (slot->second)
            reply.emplace(std::move(*slot->second));
        else if (timedOut)
            *timedOut = sent && connected;
        // Once the slot is erased, a late reply finds no entry and OnReply drops it.
        pending.erase(slot);
        return reply;
    }

    bool Present(uint16_t id) {
        std::lock_guard lock(mutex);
        return interfaces.count(id) > 0;
    }

    // The listener is copied under listenerMutex and called with no lock held, so it may call back
    // into the bus or replace the listener.
    void Notify(HidChange change) {
        ChangeListener copy;
        {
            std::lock_guard lock(listenerMutex);
            copy = listener;
        }
        if (copy)
            copy(change);
    }

    // Runs on the receiver thread until ReceiveMessages reports end of stream, a read error or a
    // decode error, which includes the Shutdown done by the destructor.
    void Receive() {
        Decoder decoder;
        while (ReceiveMessages(fd, decoder, [this](Message&& m) {
            Dispatch(std::move(m));
        })) {
        }
        Shutdown(fd);
        Lose();
    }

    void Dispatch(Message&& message) {
        std::optional<HidChange> change;
        {
            std::lock_guard lock(mutex);
            if (auto* a = std::get_if<Attach>(&message))
                change = OnAttach(*a);
            else if (auto* d = std::get_if<Detach>(&message))
                change = OnDetach(d->id);
            else if (auto* in = std::get_if<Input>(&message))
                OnInput(*in);
            else if (auto* r = std::get_if<VirtualHid::Reply>(&message))
                OnReply(std::move(*r));
            else if (std::holds_alternative<Ready>(message))
                ready = true;
            // Every waiter is woken after any message and then rechecks its own predicate:
            // Request, ReadInput and Enumerate.
            changed.notify_all();
        }
        if (change)
            Notify(*change);
    }

    std::optional<HidChange> OnAttach(const Attach& a) {
        // Attaches that arrive before READY form the initial list and raise no change. A repeated
        // Attach for the same id overwrites its info.
        interfaces[a.id] = ToInfo(a);
        return ready ? std::optional(HidChange::Arrival) : std::nullopt;
    }

    std::optional<HidChange> OnDetach(uint16_t id) {
        // Queues for the id are marked gone even if the id was never listed, but a Removal is
        // reported only for a listed id after READY.
        for (auto& q : queues)
            if (q->id == id)
                q->gone = true;
        bool removed = interfaces.erase(id) > 0;
        return ready && removed ? std::optional(HidChange::Removal) : std::nullopt;
    }

    void OnInput(Input& in) {
        for (auto& q : queues) {
            if (q->id != in.id || q->gone)
                continue;
            q->reports.push_back(in.report);
            if (q->reports.size() > kMaxQueuedReports)
                q->reports.pop_front();
        }
    }

    void OnReply(VirtualHid::Reply&& r) {
        // Only the first reply for a pending seq is kept; replies for unknown or already answered
        // seqs are ignored.
        auto it = pending.find(r.seq);
        if (it != pending.end() && !it->second)
            it->second = std::move(r);
    }

    // The connection is gone: every interface is unplugged.
    void Lose() {
        bool report;
        {
            std::lock_guard lock(mutex);
            connected = false;
            interfaces.clear();
            for (auto& q : queues)
                q->gone = true;
            // A single Removal covers every interface. Nothing is reported while the bus is being
            // destroyed.
            report = !closing;
            changed.notify_all();
        }
        if (report)
            Notify(HidChange::Removal);
    }

    void Forget(const std::shared_ptr<InputQueue>& queue) {
        std::lock_guard lock(mutex);
        std::erase(queues, queue);
    }
};

namespace {

// A handle on one opened interface: feature requests go through Link::Request, and input is read
// from the handle's own queue.
class VirtualHidHandle : public HidHandle {
  public:
    VirtualHidHandle(std::shared_ptr<VirtualHidBus::Link> link, std::shared_ptr<InputQueue> queue)
        : link_(std::move(link)), queue_(std::move(queue)) {}

    ~VirtualHidHandle() override {
        // The queue is forgotten first so no more reports land in it. CLOSE is sent only if the
        // interface is still listed; after a detach or a lost connection, nothing is sent.
        link_->Forget(queue_);
        if (link_->Present(queue_->id))
            link_->Send(Close{queue_->id});
    }

    bool SetFeature(std::span<const uint8_t> report) override {
        // The flag is reset on every call, so LastRequestTimedOut describes only the latest
        // request, including ones refused before sending.
        timedOut_ = false;
        if (report.empty() || !Usable())
            return false;
        auto reply = link_->Request(
            [&](uint32_t seq) {
                return VirtualHid::SetFeature{seq, queue_->id, {report.begin(), report.end()}};
            },
            &timedOut_);
        return reply && reply->status == 0;
    }

    std::optional<std::vector<uint8_t>> GetFeature(uint8_t reportId, size_t length) override {
        timedOut_ = false;
        // The length is capped at 0xFFFF because it travels as a uint16_t.
        if (length == 0 || length > 0xFFFF || !Usable())
            return std::nullopt;
        auto reply = link_->Request(
            [&](uint32_t seq) {
                return VirtualHid::GetFeature{seq, queue_->id, reportId,
                                              static_cast<uint16_t>(length)};
            },
            &timedOut_);
        // A reply of another length is a faulty device, not a report.
        if (!reply || reply->status != 0 || reply->data.size() != length)
            return std::nullopt;
        return std::move(reply->data);
    }

    std::optional<std::vector<uint8_t>> ReadInput(size_t length) override {
        std::unique_lock lock(link_->mutex);
        // Blocks without a timeout until a report arrives, the handle is cancelled, or the
        // interface is gone.
        link_->changed.wait(lock, [&] {
            return queue_->cancelled || queue_->gone || !queue_->reports.empty();
        });
        // Once gone or cancelled, the call returns nullopt even if reports remain queued.
        if (queue_->cancelled || queue_->gone)
            return std::nullopt;
        auto report = std::move(queue_->reports.front());
        queue_->reports.pop_front();
        // A longer report is cut to length; a shorter one is returned as it is.
        if (report.size() > length)
            report.resize(length);
        return report;
    }

    void Cancel() override {
        // Wakes a blocked ReadInput on this handle, and makes later feature calls fail through
        // Usable.
        std::lock_guard lock(link_->mutex);
        queue_->cancelled = true;
        link_->changed.notify_all();
    }

    bool LastRequestTimedOut() const override { return timedOut_; }

  private:
    bool Usable() {
        std::lock_guard lock(link_->mutex);
        return !queue_->gone && !queue_->cancelled;
    }

    std::shared_ptr<VirtualHidBus::Link> link_;
    std::shared_ptr<InputQueue> queue_;
    bool timedOut_ = false;
};

} // namespace

std::unique_ptr<VirtualHidBus> VirtualHidBus::Connect(const std::string& hostPort,
                                                      std::string* error) {
    // The error pointer may be null, so messages are redirected to a local string and the helpers
    // can always write.
    std::string ignored;
    if (!error)
        error = &ignored;
    auto port = ParsePort(hostPort, error);
    if (!port)
        return nullptr;
    Socket fd = ConnectLoopback(*port, error);
    if (fd == kNoSocket)
        return nullptr;
    return std::unique_ptr<VirtualHidBus>(new VirtualHidBus(fd));
}

VirtualHidBus::VirtualHidBus(VirtualHid::Socket fd) : link_(std::make_shared<Link>(fd)) {
    // The thread holds its own copy of the shared_ptr, so the Link stays valid if the thread is
    // detached.
    receiver_ = std::thread([link = link_] {
        link->Receive();
    });
}

VirtualHidBus::~VirtualHidBus() {
    {
        std::lock_guard lock(link_->mutex);
        // Setting closing first keeps Lose from reporting a Removal. Shutdown then unblocks the
        // receiver's pending read.
        link_->closing = true;
    }
    Shutdown(link_->fd);
    // A listener may drop the bus on the receiving thread; the link outlives it there.
    if (receiver_.get_id() == std::this_thread::get_id())
        receiver_.detach();
    else
        receiver_.join();
}

std::vector<HidInterfaceInfo> VirtualHidBus::Enumerate() {
    std::unique_lock lock(link_->mutex);
    // Waits up to kReadyTimeout for READY or a disconnect; after a timeout it returns whatever
    // Attaches have arrived so far.
    link_->changed.wait_for(lock, kReadyTimeout, [&] {
        return link_->ready || !link_->connected;
    });
    std::vector<HidInterfaceInfo> list;
    for (const auto& [id, info] : link_->interfaces)
        list.push_back(info);
    return list;
}

std::unique_ptr<HidHandle> VirtualHidBus::OpenInterface(const std::string& path,
                                                        HidOpenError& error) {
    error = HidOpenError::NotFound;
    if (!path.starts_with(kPathPrefix))
        return nullptr;
    // sizeof counts the terminator, hence the minus one: "virtual:12" leaves "12".
    auto id = ParseNumber(path.substr(sizeof kPathPrefix - 1));
    if (!id || !link_->Present(*id))
        return nullptr;
    auto queue = std::make_shared<InputQueue>();
    queue->id = *id;
    {
        // Queued before OPEN goes out so no report after the reply is missed.
        std::lock_guard lock(link_->mutex);
        // The queue is registered before OPEN is sent, so no report that follows the reply is
        // missed.
        link_->queues.push_back(queue);
    }
    auto reply = link_->Request([&](uint32_t seq) {
        return VirtualHid::Open{seq, *id};
    });
    if (!reply || reply->status != 0) {
        // The device refuses an OPEN only for an interface that is not there.
        error = reply ? HidOpenError::NotFound : HidOpenError::Failed;
        link_->Forget(queue);
        return nullptr;
    }
    return std::make_unique<VirtualHidHandle>(link_, std::move(queue));
}

void VirtualHidBus::SetChangeListener(ChangeListener listener) {
    std::lock_guard lock(link_->listenerMutex);
    link_->listener = std::move(listener);
}

void VirtualHidBus::SetReplyTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard lock(link_->mutex);
    // The new value applies to requests that start afterwards, since wait_for reads it when the
    // wait begins.
    link_->replyTimeout = timeout;
}
