/*
 * Shows the mouse's state. It connects through DeviceTool, prints for each connection kind whether
 * it is present and which interfaces it uses, and then installs PrintReport as the link's report
 * handler. It then keeps pumping the UI queue: for waitMs in one-shot mode, or in watch mode until
 * SIGINT, SIGTERM or the mouse going away. The last case is told apart on exit by kExitNoMouse.
 */
#include "Commands.h"
#include "DeviceTool.h"
#include "device/StatusReport.h"
#include "sensor/SensorTable.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>

namespace {

// Indexed by what DecodePollingRate returns; seven names.
constexpr const char* kPollingNames[] = {"125Hz",  "250Hz",  "500Hz", "1000Hz",
                                         "2000Hz", "4000Hz", "8000Hz"};
// Indexed by the charge value. Values above 2 are shown with the first name.
constexpr const char* kChargeNames[] = {"not charging", "charging", "fully charged"};

// Atomic, so the store made in the signal handler is seen by the pumping loop.
std::atomic<bool> interrupted{false};

std::string Hex(unsigned value, int digits) {
    char text[12];
    // "%0*X" takes the width from `digits`. For example, 5 with digits 2 prints "0x05", and 12
    // bytes fit "0x", eight hex digits and the terminator.
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

void PrintPresence(const DeviceLink& link) {
    for (const auto& info : kConnectionKindTable) {
        std::cout << info.name << ": ";
        if (!link.Present(info.kind)) {
            std::cout << "absent\n";
            continue;
        }
        std::cout << "present, command interface " << *link.CommandIndex(info.kind);
        if (auto status = link.StatusIndex(info.kind))
            std::cout << ", status interface " << *status;
        std::cout << "\n";
    }
}

void PrintReport(ConnectionKind kind, const std::vector<uint8_t>& bytes) {
    const auto r = StatusReport::Parse(bytes);
    // A report that does not parse is dropped without output.
    if (!r)
        return;
    // The full rate table is used for every kind but Wired, and for Wired only when its rate class
    // is 8.
    const bool full = kind != ConnectionKind::Wired || r->rateClass == 8;
    const auto model = SensorModelFromIdentifier(r->sensor);
    std::cout << KindInfo(kind).name << ": ";
    if (kind == ConnectionKind::Receiver)
        std::cout << (r->online ? "online" : "offline") << ", ";
    std::cout << "profile " << int(r->profile) << ", DPI level " << int(r->dpiLevel) << ", polling "
              << kPollingNames[StatusReport::DecodePollingRate(r->pollingCode, full)]
              << ", battery " << int(r->battery) << "%, "
              << kChargeNames[r->charge <= 2 ? r->charge : 0] << ", lighting effect "
              << int(r->lighting) << ", launch " << int(r->launch) << ", rate class "
              << int(r->rateClass) << ", sensor " << Hex(r->sensor, 2);
    if (model)
        std::cout << " (" << Hex(*model, 4) << ")";
    // endl flushes, so each report appears at once even when output is piped.
    std::cout << std::endl;
}

} // namespace

int RunStatus(const std::string& virtualDevice, bool watch, int waitMs) {
    DeviceTool tool;
    if (int code = tool.Connect(virtualDevice))
        return code;
    PrintPresence(*tool.link);
    tool.link->SetReportHandler(PrintReport);
    // Flushed before any waiting, so the presence lines appear before the first report.
    std::cout.flush();
    if (!watch) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        // Waits of 20 ms keep the loop from running much past `end`.
        while (std::chrono::steady_clock::now() < end)
            tool.queue.WaitAndPump(std::chrono::milliseconds(20));
        return kExitOk;
    }
    // The lambdas capture nothing, so they convert to the plain function pointers std::signal
    // takes.
    std::signal(SIGINT, [](int) {
        interrupted = true;
    });
    std::signal(SIGTERM, [](int) {
        interrupted = true;
    });
    // Waits of 100 ms bound how long the loop takes to notice a signal.
    while (!interrupted && tool.link->AnyPresent())
        tool.queue.WaitAndPump(std::chrono::milliseconds(100));
    // If the mouse is gone the exit is kExitNoMouse; otherwise the loop ended on a signal and the
    // exit is kExitOk.
    if (!tool.link->AnyPresent()) {
        std::cerr << "corvexctl: the mouse went away\n";
        return kExitNoMouse;
    }
    return kExitOk;
}
