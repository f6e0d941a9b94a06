/*
 * Runs the emulator as its own process. It parses --port and --plug, plugs the chosen connections
 * (cable when none are given), serves the emulator on the virtual HID bus and feeds standard input
 * to a SimScript. While the script runs, a Clock thread advances emulated time in 100 ms steps, so
 * battery, charging and demo effects proceed without advance commands.
 */
#include "MouseEmulator.h"
#include "SimScript.h"
#include "device/hid/VirtualHidServer.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>

namespace {

constexpr auto kTick = std::chrono::milliseconds(100);

// Lets the emulator's time run (battery, charging, demo) until stopped.
class Clock {
  public:
    // thread_ is the last member, so mutex_, wake_ and stop_ are constructed before the thread
    // starts using them.
    explicit Clock(MouseEmulator& mouse)
        : thread_([this, &mouse] {
              Run(mouse);
          }) {}
    // stop_ is set under the lock before the notify, so the thread sees it either in its predicate
    // check or on waking; join then waits for any Advance in progress.
    ~Clock() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

  private:
    void Run(MouseEmulator& mouse) {
        std::unique_lock lock(mutex_);
        // wait_for returns true only once stop_ is set; on each 100 ms timeout it returns false
        // and one tick is advanced. The lock is released during Advance so the destructor is not
        // held up by it.
        while (!wake_.wait_for(lock, kTick, [this] {
            return stop_;
        })) {
            lock.unlock();
            mouse.Advance(static_cast<uint32_t>(kTick.count()));
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"corvex-sim: an emulated mouse on the virtual HID bus. Script commands are read "
                 "from standard input, one per line; the program ends at quit or at the end of "
                 "its input."};
    uint16_t port = 47600;
    std::vector<std::string> plugs;
    app.add_option("--port", port, "TCP port on 127.0.0.1 to serve the bus on")
        ->capture_default_str();
    app.add_option("--plug", plugs, "connection plugged in at start (repeatable; default cable)")
        ->check(CLI::IsMember({"cable", "receiver", "ble"}));
    app.allow_windows_style_options(false);
    app.footer("Script commands:\n" + SimScript::HelpText());
    // On bad options or --help, the macro returns from main before anything is plugged or served.
    CLI11_PARSE(app, argc, argv);

    MouseEmulator mouse;
    if (plugs.empty())
        plugs.push_back("cable");
    // --plug accepts only cable, receiver or ble, and each name is dereferenced from
    // ParseConnection without a test.
    for (const auto& name : plugs)
        mouse.Plug(*ParseConnection(name));

    VirtualHidServer server(mouse);
    std::string error;
    if (!server.Start(port, &error)) {
        std::cerr << "corvex-sim: cannot serve on port " << port << ": " << error << "\n";
        return 1;
    }
    std::cerr << "corvex-sim: serving on 127.0.0.1:" << server.Port() << "\n";

    // The clock runs only while the script reads input; its destructor stops and joins the thread
    // at the end of main, after server.Stop().
    Clock clock(mouse);
    SimScript script(mouse, std::cout);
    script.Run(std::cin);
    server.Stop();
    return 0;
}
