/*
 * Bookkeeping for nested modal runs. Begin registers a run, End marks the first matching run or
 * keeps the result for later, and Forget and Quit end runs and wake their loops through stop.
 */
#include "platform/ModalRuns.h"

void ModalRuns::Stop(Run& run) {
    if (run.stop) {
        run.stop();
    }
}

void ModalRuns::Begin(Run& run) {
    // Consuming a kept end here lets a dialog that ended during its setup return without waiting
    // in its loop.
    if (const auto early = earlyEnds_.find(run.window); early != earlyEnds_.end()) {
        run.result = early->second;
        run.ended = true;
        earlyEnds_.erase(early);
    }
    runs_.push_back(&run);
}

void ModalRuns::Finish(Run& run) {
    std::erase(runs_, &run);
}

void ModalRuns::End(WindowId window, int result) {
    for (Run* run : runs_) {
        if (run->window == window) {
            run->result = result;
            run->ended = true;
            Stop(*run);
            return;
        }
    }
    earlyEnds_[window] = result;
}

void ModalRuns::Forget(WindowId window) {
    for (Run* run : runs_) {
        if (run->window == window) {
            run->ended = true;
            Stop(*run);
        }
    }
    earlyEnds_.erase(window);
}

void ModalRuns::Quit() {
    quit_ = true;
    for (Run* run : runs_) {
        Stop(*run);
    }
}
