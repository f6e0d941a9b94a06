/*
 * Serves one HidDeviceModel on a loopback listening socket to one host connection at a time. Start
 * registers the model's event callbacks and launches a thread that accepts a connection, greets
 * the host, and handles its messages until the connection ends, then accepts the next one. Model
 * events come in from other threads through OnEvent: they are queued while a greeting is being
 * built and forwarded otherwise, and present_ filters repeats. OPEN and CLOSE keep per-id open
 * counts that gate feature requests. Every send takes mutex_, while calls into the model are made
 * without it.
 */
#include "device/hid/VirtualHidServer.h"

using namespace VirtualHid;

namespace {

// A reply payload can be at most the message limit minus its 6 header bytes, and larger GetFeature
// lengths are refused.
constexpr size_t kMaxReplyData = kMaxMessageLength - 6; // type, seq and status come first

Attach ToAttach(const HidDeviceModel::Interface& i) {
    return Attach{i.id,
                  i.info.vendor,
                  i.info.product,
                  i.info.usagePage,
                  i.info.usage,
                  i.info.inputReportLength,
                  i.info.featureReportLength,
                  i.info.name};
}

} // namespace

VirtualHidServer::VirtualHidServer(HidDeviceModel& model) : model_(model) {}

VirtualHidServer::~VirtualHidServer() {
    Stop();
}

bool VirtualHidServer::Start(uint16_t port, std::string* error) {
    // A second Start while serving fails without touching the running socket or thread.
    if (thread_.joinable()) {
        if (error)
            *error = "already serving";
        return false;
    }
    listenFd_ = ListenLoopback(port, &port_, error);
    if (listenFd_ == kNoSocket)
        return false;
    // Resetting the flag lets a Start after Stop serve again.
    stopping_ = false;
    model_.SetEvents({
        [this](const HidDeviceModel::Interface& i) {
            OnEvent(ToAttach(i));
        },
        [this](uint16_t id) {
            OnEvent(Detach{id});
        },
        [this](uint16_t id, std::vector<uint8_t> report) {
            OnEvent(Input{id, std::move(report)});
        },
    });
    thread_ = std::thread([this] {
        Run();
    });
    return true;
}

void VirtualHidServer::Stop() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The wake makes WaitReadable return false in either Run or Serve, so the thread leaves even
    // in the middle of a connection.
    wake_.Wake();
    thread_.join();
    // Leftover wakes are drained so a later Start's thread does not stop at once.
    wake_.Clear();
    model_.SetEvents({});
    CloseSocket(listenFd_);
}

void VirtualHidServer::Run() {
    while (wake_.WaitReadable(listenFd_)) {
        Socket fd = Accept(listenFd_);
        if (fd == kNoSocket)
            continue;
        Serve(fd);
        std::lock_guard lock(mutex_);
        // The flag is checked only after a connection ends; with no connection, the woken
        // WaitReadable ends the loop.
        if (stopping_)
            return;
    }
}

void VirtualHidServer::Serve(Socket fd) {
    Greet(fd);
    Decoder decoder;
    // Waiting on the pipe before each read lets Stop interrupt a connection whose host is idle.
    while (wake_.WaitReadable(fd) && ReceiveMessages(fd, decoder, [this](Message&& m) {
               Handle(std::move(m));
           })) {
    }
    EndConnection();
}

void VirtualHidServer::Greet(Socket fd) {
    {
        std::lock_guard lock(mutex_);
        connFd_ = fd;
        // Because greeting_ is set before the model is read, events raised during the snapshot are
        // queued rather than sent ahead of the attaches. They are replayed afterwards, present_
        // drops repeats, and READY goes last.
        greeting_ = true;
    }
    auto interfaces = model_.Interfaces();
    std::lock_guard lock(mutex_);
    for (const auto& i : interfaces)
        ForwardLocked(ToAttach(i));
    for (const auto& event : queued_)
        ForwardLocked(event);
    queued_.clear();
    greeting_ = false;
    SendLocked(Ready{});
}

void VirtualHidServer::EndConnection() {
    std::lock_guard lock(mutex_);
    // All per-connection state is cleared so the next host starts fresh.
    CloseSocket(connFd_);
    greeting_ = false;
    queued_.clear();
    present_.clear();
    openCount_.clear();
}

void VirtualHidServer::OnEvent(Message event) {
    std::lock_guard lock(mutex_);
    // With no host connected, events are dropped; the next greeting resends the current
    // interfaces.
    if (connFd_ == kNoSocket)
        return;
    if (greeting_)
        queued_.push_back(std::move(event));
    else
        ForwardLocked(event);
}

// Sends a model event unless it repeats what this connection already knows.
void VirtualHidServer::ForwardLocked(const Message& event) {
    if (auto* a = std::get_if<Attach>(&event)) {
        if (present_.insert(a->id).second)
            SendLocked(event);
    } else if (auto* d = std::get_if<Detach>(&event)) {
        // A detach clears the open count even for an interface that is still open.
        openCount_.erase(d->id);
        if (present_.erase(d->id))
            SendLocked(event);
    } else if (auto* in = std::get_if<Input>(&event)) {
        // Input is forwarded only for ids already announced on this connection.
        if (present_.count(in->id))
            SendLocked(event);
    }
}

void VirtualHidServer::SendLocked(const Message& message) {
    if (connFd_ == kNoSocket)
        return;
    auto bytes = Encode(message);
    // A report too large to frame is dropped; a failed write ends the connection.
    if (!bytes.empty() && !SendAll(connFd_, bytes))
        Shutdown(connFd_);
}

void VirtualHidServer::Handle(Message&& message) {
    if (auto* open = std::get_if<Open>(&message))
        HandleOpen(*open);
    else if (auto* close = std::get_if<Close>(&message))
        HandleClose(*close);
    else if (auto* set = std::get_if<SetFeature>(&message))
        HandleSetFeature(*set);
    else if (auto* get = std::get_if<GetFeature>(&message))
        HandleGetFeature(*get);
}

void VirtualHidServer::HandleOpen(const Open& m) {
    std::lock_guard lock(mutex_);
    // OPEN succeeds only for an announced id, and opens nest: two OPENs need two CLOSEs before
    // IsOpen turns false.
    bool ok = present_.count(m.id) > 0;
    if (ok)
        ++openCount_[m.id];
    SendLocked(VirtualHid::Reply{m.seq, static_cast<uint8_t>(ok ? 0 : 1), {}});
}

void VirtualHidServer::HandleClose(const Close& m) {
    std::lock_guard lock(mutex_);
    auto it = openCount_.find(m.id);
    if (it != openCount_.end() && --it->second <= 0)
        openCount_.erase(it);
}

bool VirtualHidServer::IsOpen(uint16_t id) {
    std::lock_guard lock(mutex_);
    return openCount_.count(id) > 0;
}

// A device that does not answer sends no reply at all; the host's request times out.
void VirtualHidServer::HandleSetFeature(const SetFeature& m) {
    if (IsOpen(m.id) && !model_.Answers(m.id))
        return;
    bool ok = !m.report.empty() && IsOpen(m.id) && model_.SetFeature(m.id, m.report);
    Reply(m.seq, ok);
}

void VirtualHidServer::HandleGetFeature(const GetFeature& m) {
    if (m.length == 0 || m.length > kMaxReplyData || !IsOpen(m.id))
        return Reply(m.seq, false);
    if (!model_.Answers(m.id))
        return;
    auto report = model_.GetFeature(m.id, m.reportId, m.length);
    if (!report)
        return Reply(m.seq, false);
    // The host relies on exactly `length` bytes led by the report id.
    report->resize(m.length, 0);
    (*report)[0] = m.reportId;
    Reply(m.seq, true, std::move(*report));
}

void VirtualHidServer::Reply(uint32_t seq, bool ok, std::vector<uint8_t> data) {
    std::lock_guard lock(mutex_);
    // Status 0 means success and 1 means failure.
    SendLocked(VirtualHid::Reply{seq, static_cast<uint8_t>(ok ? 0 : 1), std::move(data)});
}
