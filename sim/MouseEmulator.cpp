/*
 * Models the mouse firmware for the HID device layer. Each plugged connection exposes three
 * interfaces; command frames arrive through SetFeature, and their acknowledgement is read back
 * through GetFeature. TakeFrame checks a frame, applies the fault settings, and hands it to
 * Dispatch, which pairs two-packet commands per link before ApplyCommand changes the firmware
 * state. User actions and Advance change the state and push status reports through the input
 * event. Public calls take the recursive mutex, so methods that call each other, or event handlers
 * that call back, lock again on the same thread.
 */
#include "MouseEmulator.h"

#include <algorithm>
#include <string>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr uint8_t kStatusReport = 0x04;
constexpr size_t kStatusLength = 32;
constexpr size_t kShortLength = 6;
constexpr uint16_t kFeatureLength = 33;
constexpr uint8_t kMacroData = 0x10;
constexpr int kProfiles = 5;
// SetDpiLevel accepts 0 to 7, while the demo cycles only through the first six levels.
constexpr int kDpiLevels = 8;
constexpr int kDemoDpiLevels = 6;
constexpr int kButtons = 16;

// The per-role shape of an interface: its HID usage and report lengths, plus a role word appended
// to the interface name.
struct InterfaceShape {
    uint16_t usagePage;
    uint16_t usage;
    uint16_t input;
    uint16_t feature;
    const char* role;
};

// Only the command shape has a feature report and no input. Status and pointer take input only,
// and status uses the 32-byte length that StatusBytes produces.
constexpr InterfaceShape kCommandShape{0x000A, 0x0001, 0, kFeatureLength, "command"};
constexpr InterfaceShape kStatusShape{0xFF00, 0x0001, kStatusLength, 0, "status"};
constexpr InterfaceShape kExtraShape{0x0001, 0x0002, 8, 0, "pointer"};

HidDeviceModel::Interface MakeInterface(uint16_t id, MouseConnection kind,
                                        const InterfaceShape& shape) {
    HidDeviceModel::Interface i;
    i.id = id;
    i.info.vendor = kMouseVendor;
    i.info.product = ConnectionInfo(kind).product;
    i.info.usagePage = shape.usagePage;
    i.info.usage = shape.usage;
    i.info.inputReportLength = shape.input;
    i.info.featureReportLength = shape.feature;
    i.info.name = "Corvex mouse " + std::string(ConnectionInfo(kind).name) + " " + shape.role;
    return i;
}

// Copies the first four bytes of the frame: the report id, the command code at 1 and the packet
// byte at 3. Every later byte is zero, including byte 4, the checksum.
FrameBytes Acknowledgement(const FrameBytes& frame) {
    FrameBytes reply{};
    std::copy_n(frame.begin(), 4, reply.begin());
    return reply;
}

} // namespace

MouseEmulator::MouseEmulator() : MouseEmulator(Options{}) {}

MouseEmulator::MouseEmulator(Options options) : options_(options), random_(options.seed) {}

void MouseEmulator::SetEvents(Events events) {
    Lock lock(mutex_);
    events_ = std::move(events);
}

// Three interfaces per plugged kind, sorted by id. Ids are handed out in increasing order, so this
// follows plug order.
std::vector<HidDeviceModel::Interface> MouseEmulator::Interfaces() const {
    Lock lock(mutex_);
    std::vector<Interface> list;
    for (const auto& info : kMouseConnections) {
        const Link& link = LinkOf(info.kind);
        if (!link.plugged)
            continue;
        list.push_back(MakeInterface(link.command, info.kind, kCommandShape));
        list.push_back(MakeInterface(link.status, info.kind, kStatusShape));
        list.push_back(MakeInterface(link.extra, info.kind, kExtraShape));
    }
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) {
        return a.id < b.id;
    });
    return list;
}

bool MouseEmulator::Plug(MouseConnection kind) {
    Lock lock(mutex_);
    Link& link = LinkOf(kind);
    if (link.plugged)
        return false;
    // Each plug takes three fresh consecutive ids and clears any pending reply and first packet.
    // For example, cable first gets 1, 2 and 3, then receiver gets 4, 5 and 6. Ids are never
    // handed out again, so a replug gets new ones.
    link =
        Link{true, nextId_, static_cast<uint16_t>(nextId_ + 1), static_cast<uint16_t>(nextId_ + 2),
             {},   {}};
    nextId_ = static_cast<uint16_t>(nextId_ + 3);
    // Plugging the receiver brings the mouse online again.
    if (kind == MouseConnection::Receiver)
        status_.online = true;
    if (events_.attached) {
        events_.attached(MakeInterface(link.command, kind, kCommandShape));
        events_.attached(MakeInterface(link.status, kind, kStatusShape));
        events_.attached(MakeInterface(link.extra, kind, kExtraShape));
    }
    return true;
}

bool MouseEmulator::Unplug(MouseConnection kind) {
    Lock lock(mutex_);
    Link& link = LinkOf(kind);
    if (!link.plugged)
        return false;
    // The copy is taken before the reset so the detached events can still name the old ids.
    const Link gone = link;
    link = Link{};
    // Unplugging the receiver abandons pairing, and unplugging the armed kind disarms the upload
    // cut.
    if (kind == MouseConnection::Receiver)
        pairingLeft_.reset();
    if (cutKind_ == kind)
        cutKind_.reset();
    if (events_.detached) {
        events_.detached(gone.command);
        events_.detached(gone.status);
        events_.detached(gone.extra);
    }
    return true;
}

bool MouseEmulator::IsPlugged(MouseConnection kind) const {
    Lock lock(mutex_);
    return LinkOf(kind).plugged;
}

std::optional<uint16_t> MouseEmulator::CommandInterface(MouseConnection kind) const {
    Lock lock(mutex_);
    const Link& link = LinkOf(kind);
    return link.plugged ? std::optional(link.command) : std::nullopt;
}

std::optional<uint16_t> MouseEmulator::StatusInterface(MouseConnection kind) const {
    Lock lock(mutex_);
    const Link& link = LinkOf(kind);
    return link.plugged ? std::optional(link.status) : std::nullopt;
}

std::optional<uint16_t> MouseEmulator::ExtraInterface(MouseConnection kind) const {
    Lock lock(mutex_);
    const Link& link = LinkOf(kind);
    return link.plugged ? std::optional(link.extra) : std::nullopt;
}

// Takes no lock because its callers already hold the mutex. It matches only a plugged link's
// command id; status and extra ids give nullopt.
std::optional<MouseConnection> MouseEmulator::KindOfCommand(uint16_t id) const {
    for (const auto& info : kMouseConnections) {
        const Link& link = LinkOf(info.kind);
        if (link.plugged && link.command == id)
            return info.kind;
    }
    return std::nullopt;
}

// Returns false, with no log entry, for unknown ids, empty reports and other report ids. A wrong
// length is logged as refused. Otherwise it returns true even when the frame is refused or
// dropped; the outcome shows only in the log and in the missing acknowledgement.
bool MouseEmulator::SetFeature(uint16_t id, std::span<const uint8_t> report) {
    Lock lock(mutex_);
    const auto kind = KindOfCommand(id);
    if (!kind || report.empty())
        return false;
    if (report[0] == kPairingReport)
        return TakePairing(*kind, report);
    if (report[0] != kCommandReport)
        return false;
    // Accepts 32 and 33 bytes; only the first 32 are read as the frame.
    if (report.size() < kFrameLength || report.size() > kFeatureLength) {
        log_.Add({*kind, {report.begin(), report.end()}, FrameOutcome::Refused, "bad length"});
        return false;
    }
    TakeFrame(*kind, report);
    return true;
}

// Only the receiver takes pairing requests; other kinds, or reports over 33 bytes, fail with no
// log entry. A valid request is always counted, but it starts the timer only when the mouse is
// offline and pairable. A report without byte 1 set to 03 is logged as refused, yet still returns
// true.
bool MouseEmulator::TakePairing(MouseConnection kind, std::span<const uint8_t> report) {
    if (kind != MouseConnection::Receiver || report.size() > kFeatureLength)
        return false;
    FrameRecord record{kind, {report.begin(), report.end()}, FrameOutcome::Taken, {}};
    if (report.size() >= 2 && report[1] == kPairingCode) {
        ++firmware_.pairingRequests;
        // An online mouse is paired already; an offline one answers once it looks for a
        // receiver.
        if (!status_.online && status_.pairable)
            pairingLeft_ = options_.pairingMs;
    } else {
        record.outcome = FrameOutcome::Refused;
        record.note = "byte 1 must be 03";
    }
    log_.Add(std::move(record));
    return true;
}

void MouseEmulator::TakeFrame(MouseConnection kind, std::span<const uint8_t> report) {
    Link& link = LinkOf(kind);
    // Drops any unread acknowledgement first, so a read after a refused or dropped frame gives a
    // zero-filled reply rather than an old one.
    link.reply.reset();
    FrameBytes frame{};
    std::copy_n(report.begin(), kFrameLength, frame.begin());
    FrameRecord record{kind, {report.begin(), report.end()}, FrameOutcome::Taken, {}};
    std::string refusal;
    // Checksum and offline refusals are checked before the NAK faults and take precedence over
    // them.
    if (FrameChecksum(frame) != frame[4])
        refusal = "checksum";
    else if (kind == MouseConnection::Receiver && !status_.online)
        refusal = "mouse offline";
    // NAK faults drop only frames that passed those checks, and each drop uses up one count. After
    // NakFrames(2), the next two valid frames are logged Unacknowledged and the third is
    // dispatched. While nakAll_ is set, every valid frame drops.
    if (refusal.empty() && (nakAll_ || nakCount_ > 0)) {
        nakCount_ -= nakCount_ > 0 ? 1 : 0;
        record.outcome = FrameOutcome::Unacknowledged;
        log_.Add(std::move(record));
        return;
    }
    if (refusal.empty())
        refusal = Dispatch(link, frame, record.note);
    if (!refusal.empty()) {
        record.outcome = FrameOutcome::Refused;
        record.note = refusal;
        log_.Add(std::move(record));
        return;
    }
    // Only taken frames are acknowledged, including a held first packet.
    link.reply = Acknowledgement(frame);
    log_.Add(std::move(record));
    // These run after the frame is acknowledged and logged, so the MacroData frame that trips them
    // counts as taken. Unplug then clears the link's reply, and silence makes Answers refuse the
    // read.
    SilenceMacroUpload(frame);
    CutMacroUpload(kind, frame);
}

// Returns empty on success. Single-packet commands need packet byte 0x01, except MacroData, and
// they discard any held first packet. For two-packet commands, 0x02 holds the frame and 0x12
// completes it only if the held frame has the same code. For example, 0x12 for code Y after a held
// X is refused, and X stays held.
std::string MouseEmulator::Dispatch(Link& link, const FrameBytes& frame, std::string& note) {
    const int packets = CommandPackets(frame[1]);
    if (packets == 0)
        return "unknown command";
    if (packets == 1) {
        link.firstPacket.reset();
        if (frame[1] != kMacroData && frame[3] != 0x01)
            return "bad packet byte";
        return ApplyCommand(firmware_, frame, frame);
    }
    if (frame[3] == 0x02) {
        link.firstPacket = frame;
        note = "packet 1 of 2";
        return {};
    }
    if (frame[3] != 0x12)
        return "bad packet byte";
    if (!link.firstPacket || (*link.firstPacket)[1] != frame[1])
        return "second packet without first";
    const FrameBytes first = *link.firstPacket;
    link.firstPacket.reset();
    return ApplyCommand(firmware_, first, frame);
}

// Counts MacroData frames on the armed kind and unplugs when the count reaches zero; cutAfter_ 2
// unplugs after the second. Unplug clears cutKind_, so the cut fires once.
void MouseEmulator::CutMacroUpload(MouseConnection kind, const FrameBytes& frame) {
    if (cutKind_ != kind || frame[1] != kMacroData)
        return;
    if (cutAfter_ > 0)
        --cutAfter_;
    if (cutAfter_ == 0)
        Unplug(kind);
}

// The same countdown for silence. At zero the countdown ends, and silent_ stays set until
// ComeBack.
void MouseEmulator::SilenceMacroUpload(const FrameBytes& frame) {
    if (!silenceAfter_ || frame[1] != kMacroData)
        return;
    if (--*silenceAfter_ == 0) {
        silenceAfter_.reset();
        silent_ = true;
    }
}

// Silence affects only command interfaces; status and extra ids still answer.
bool MouseEmulator::Answers(uint16_t id) const {
    Lock lock(mutex_);
    return !silent_ || !KindOfCommand(id);
}

// Refuses other report ids, lengths of 0 or over 33, and ids that are not command interfaces.
// FailNextGetFeature fails exactly one read that passes these checks. The reply is the
// acknowledgement, zero-padded, so a 33-byte read gets the 32 acknowledgement bytes plus one zero.
// Each acknowledgement can be read only once.
std::optional<std::vector<uint8_t>> MouseEmulator::GetFeature(uint16_t id, uint8_t reportId,
                                                              size_t length) {
    Lock lock(mutex_);
    const auto kind = KindOfCommand(id);
    if (!kind || reportId != kCommandReport || length == 0 || length > kFeatureLength)
        return std::nullopt;
    if (failGet_) {
        failGet_ = false;
        return std::nullopt;
    }
    Link& link = LinkOf(*kind);
    std::vector<uint8_t> reply(length, 0);
    reply[0] = kCommandReport;
    // The copy overwrites byte 0 with the acknowledgement's byte 0, which holds the frame's report
    // id.
    if (link.reply)
        std::copy_n(link.reply->begin(), std::min(length, kFrameLength), reply.begin());
    link.reply.reset();
    return reply;
}

// Byte 1 is 1 only for the receiver while the mouse is online; every other byte comes from the
// same fields for each kind. It builds the report whether or not the kind is plugged.
std::vector<uint8_t> MouseEmulator::StatusBytes(MouseConnection kind) const {
    Lock lock(mutex_);
    std::vector<uint8_t> r(kStatusLength, 0);
    r[0] = kStatusReport;
    r[1] = kind == MouseConnection::Receiver && status_.online ? 1 : 0;
    r[2] = firmware_.dpiLevel;
    r[3] = firmware_.pollingCode;
    r[4] = status_.battery;
    r[5] = status_.charge;
    r[6] = firmware_.lightingEffect;
    r[7] = launch_;
    r[8] = status_.rateClass;
    r[9] = status_.sensor;
    r[10] = firmware_.profile;
    return r;
}

// A plugged receiver reaches the mouse only while it is online; cable and Bluetooth reach it
// whenever they are plugged.
bool MouseEmulator::Reaches(MouseConnection kind) const {
    return LinkOf(kind).plugged && (kind != MouseConnection::Receiver || status_.online);
}

void MouseEmulator::Report(MouseConnection kind) {
    Send(LinkOf(kind).status, StatusBytes(kind));
}

// The setters end here, so one change sends one report on each reachable kind.
void MouseEmulator::ReportAll() {
    for (const auto& info : kMouseConnections)
        if (Reaches(info.kind))
            Report(info.kind);
}

// Silence and a missing input handler both discard reports without queueing them, which is why
// ComeBack sends fresh ones.
void MouseEmulator::Send(uint16_t id, std::vector<uint8_t> report) {
    if (events_.input && !silent_)
        events_.input(id, std::move(report));
}

// Wraps after the last profile, so profile 4 goes to 0.
void MouseEmulator::PressProfileButton() {
    Lock lock(mutex_);
    SetProfile((firmware_.profile + 1) % kProfiles);
}

bool MouseEmulator::SetProfile(int profile) {
    Lock lock(mutex_);
    if (profile < 0 || profile >= kProfiles)
        return false;
    firmware_.profile = static_cast<uint8_t>(profile);
    ReportAll();
    return true;
}

bool MouseEmulator::SetDpiLevel(int level) {
    Lock lock(mutex_);
    if (level < 0 || level >= kDpiLevels)
        return false;
    firmware_.dpiLevel = static_cast<uint8_t>(level);
    ReportAll();
    return true;
}

bool MouseEmulator::SetBattery(int percent) {
    Lock lock(mutex_);
    if (percent < 0 || percent > 100)
        return false;
    status_.battery = static_cast<uint8_t>(percent);
    ReportAll();
    return true;
}

// Full (2) forces the battery to 100, and any charge change restarts the battery interval.
bool MouseEmulator::SetCharge(int state) {
    Lock lock(mutex_);
    if (state < 0 || state > 2)
        return false;
    status_.charge = static_cast<uint8_t>(state);
    if (state == 2)
        status_.battery = 100;
    batteryElapsed_ = 0;
    ReportAll();
    return true;
}

bool MouseEmulator::SetRateClass(int rateClass) {
    Lock lock(mutex_);
    if (rateClass != 1 && rateClass != 4 && rateClass != 8)
        return false;
    status_.rateClass = static_cast<uint8_t>(rateClass);
    ReportAll();
    return true;
}

void MouseEmulator::SetSensor(uint8_t identifier) {
    Lock lock(mutex_);
    status_.sensor = identifier;
    ReportAll();
}

// Reports on the receiver even when going offline, so byte 1 is seen dropping to 0.
bool MouseEmulator::SetOnline(bool online) {
    Lock lock(mutex_);
    if (!LinkOf(MouseConnection::Receiver).plugged)
        return false;
    status_.online = online;
    Report(MouseConnection::Receiver);
    return true;
}

bool MouseEmulator::SetPairable(bool pairable) {
    Lock lock(mutex_);
    if (!LinkOf(MouseConnection::Receiver).plugged)
        return false;
    status_.pairable = pairable;
    if (!pairable)
        pairingLeft_.reset();
    return true;
}

bool MouseEmulator::PairingInProgress() const {
    Lock lock(mutex_);
    return pairingLeft_.has_value();
}

// Takes no lock because Advance holds it. With 3000 ms left, three calls of Advance(1000) leave
// 2000, then 1000; on the third call 1000 is not greater than 1000, so pairing completes.
void MouseEmulator::PairingStep(uint32_t ms) {
    if (!pairingLeft_)
        return;
    if (*pairingLeft_ > ms) {
        *pairingLeft_ -= ms;
        return;
    }
    pairingLeft_.reset();
    if (!status_.online)
        SetOnline(true);
}

// Sends two reports on each reachable kind, the button in byte 7 and then 0, so the button appears
// as a pulse.
bool MouseEmulator::Launch(int button) {
    Lock lock(mutex_);
    if (button < 1 || button > kButtons)
        return false;
    launch_ = static_cast<uint8_t>(button);
    ReportAll();
    launch_ = 0;
    ReportAll();
    return true;
}

void MouseEmulator::SetDemo(bool on) {
    Lock lock(mutex_);
    demo_ = on;
    demoElapsed_ = 0;
}

bool MouseEmulator::DemoOn() const {
    Lock lock(mutex_);
    return demo_;
}

// Fires at most once per call and keeps the remainder; an interval of 0 never fires. Callers
// repeat with 0 ms, so elapsed 0, interval 3000 and ms 7000 fire twice and keep 1000.
bool MouseEmulator::Tick(uint32_t& elapsed, uint32_t interval, uint32_t ms) {
    elapsed += ms;
    if (interval == 0 || elapsed < interval)
        return false;
    elapsed -= interval;
    return true;
}

void MouseEmulator::Advance(uint32_t ms) {
    Lock lock(mutex_);
    // The interval is chosen once, before the loop. The loop stops when charging reaches full,
    // because charge then becomes 2.
    const uint32_t battery =
        status_.charge == 1 ? options_.chargeIntervalMs : options_.drainIntervalMs;
    for (uint32_t step = ms; status_.charge != 2 && Tick(batteryElapsed_, battery, step); step = 0)
        if (BatteryStep())
            ReportAll();
    // The demo loop advances in the same way.
    for (uint32_t step = ms; demo_ && Tick(demoElapsed_, options_.demoIntervalMs, step); step = 0)
        DemoStep();
    PairingStep(ms);
}

// Returns whether the battery changed. Charging adds 1 up to 100 and marks the battery full there;
// draining stops at 0, and no report is sent.
bool MouseEmulator::BatteryStep() {
    if (status_.charge == 1) {
        status_.battery = static_cast<uint8_t>(std::min(status_.battery + 1, 100));
        if (status_.battery == 100)
            status_.charge = 2;
        return true;
    }
    if (status_.battery == 0)
        return false;
    --status_.battery;
    return true;
}

// demoSteps_ is incremented before the test, so steps 4, 8 and so on press the button. DPI wraps
// from 5 to 0, and a level of 6 or 7 set earlier moves to 1 or 2.
void MouseEmulator::DemoStep() {
    // Three DPI steps, then a profile step, so both kinds of display get shown.
    if (++demoSteps_ % 4 == 0)
        PressProfileButton();
    else
        SetDpiLevel((firmware_.dpiLevel + 1) % kDemoDpiLevels);
}

// Replaces any remaining count and ends NakAll.
void MouseEmulator::NakFrames(uint32_t count) {
    Lock lock(mutex_);
    nakCount_ = count;
    nakAll_ = false;
}

void MouseEmulator::NakAll() {
    Lock lock(mutex_);
    nakAll_ = true;
}

void MouseEmulator::FailNextGetFeature() {
    Lock lock(mutex_);
    failGet_ = true;
}

// Starts from each plugged kind's real status report and spoils it by kind. Random draws from the
// seeded generator, so the same seed repeats the same bytes, and a leading 4 is replaced by its
// complement. Foreign sends 8 bytes on the extra interface. Nothing is sent while silent.
void MouseEmulator::SendGarbage(Garbage kind) {
    Lock lock(mutex_);
    for (const auto& info : kMouseConnections) {
        if (!LinkOf(info.kind).plugged)
            continue;
        std::vector<uint8_t> r = StatusBytes(info.kind);
        uint16_t id = LinkOf(info.kind).status;
        switch (kind) {
        case Garbage::Random:
            std::generate(r.begin(), r.end(), [this] {
                return static_cast<uint8_t>(random_());
            });
            if (r[0] == kStatusReport)
                r[0] = static_cast<uint8_t>(~kStatusReport);
            break;
        case Garbage::WrongId:
            r[0] = kStatusReport + 1;
            break;
        case Garbage::Short:
            r.resize(kShortLength);
            break;
        case Garbage::Foreign:
            r.resize(8);
            id = LinkOf(info.kind).extra;
            break;
        }
        Send(id, std::move(r));
    }
}

// A count of 0 unplugs at once, and Unplug then clears cutKind_.
void MouseEmulator::UnplugDuringMacroUpload(MouseConnection kind, uint32_t frames) {
    Lock lock(mutex_);
    cutKind_ = kind;
    cutAfter_ = frames;
    if (frames == 0)
        Unplug(kind);
}

void MouseEmulator::GoSilent() {
    Lock lock(mutex_);
    silent_ = true;
}

// A count of 0 goes silent at once; any other count arms the countdown.
void MouseEmulator::GoSilentDuringMacroUpload(uint32_t frames) {
    Lock lock(mutex_);
    if (frames == 0)
        silent_ = true;
    else
        silenceAfter_ = frames;
}

// Clears both the silence and a pending countdown, then reports on each reachable kind.
void MouseEmulator::ComeBack() {
    Lock lock(mutex_);
    silent_ = false;
    silenceAfter_.reset();
    ReportAll();
}

bool MouseEmulator::Silent() const {
    Lock lock(mutex_);
    return silent_;
}

// Returns copies, so callers get a snapshot taken under the lock.
FirmwareState MouseEmulator::Firmware() const {
    Lock lock(mutex_);
    return firmware_;
}

MouseStatus MouseEmulator::Status() const {
    Lock lock(mutex_);
    return status_;
}

std::vector<FrameRecord> MouseEmulator::Frames() const {
    Lock lock(mutex_);
    return log_.Records();
}

void MouseEmulator::ClearFrames() {
    Lock lock(mutex_);
    log_.Clear();
}
