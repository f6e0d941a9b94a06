#pragma once

#include "platform/Platform.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

// The modal runs open now, outermost first, and the ends asked for before a window's run began
// (while the dialog set itself up). The backend runs each run's loop until the run has ended or
// the program quits; stop wakes that loop so it looks again.
class ModalRuns {
  public:
    struct Run {
        WindowId window = 0;
        std::function<void()> stop;
        std::optional<int> result;
        bool ended = false;
    };

    // The run is open until Finish; an end kept for its window ends it at once.
    void Begin(Run& run);
    void Finish(Run& run);
    // The first open run of the window ends with the result; without one it waits for the run.
    void End(WindowId window, int result);
    // The window has gone: its runs end without a result, and a kept end is dropped.
    void Forget(WindowId window);
    // Every run stops, and none starts any more.
    void Quit();
    bool Quitting() const { return quit_; }
    // -1 when the run ended without a result or the program quits.
    int ResultOf(const Run& run) const { return run.result && !quit_ ? *run.result : -1; }

  private:
    static void Stop(Run& run);

    std::vector<Run*> runs_;
    std::map<WindowId, int> earlyEnds_;
    bool quit_ = false;
};
