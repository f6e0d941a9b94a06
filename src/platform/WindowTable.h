#pragma once

#include "platform/Platform.h"

#include <map>
#include <utility>
#include <vector>

// A backend's windows by id, each with its native window and its owner, and where the tray
// icon went. Ids are never reused, so a message for a window that has gone finds nothing.
template <typename Native> class WindowTable {
  public:
    struct Entry {
        Native native{};
        WindowId owner = 0;
        // Hidden while the desktop has no tray: minimised instead, so it stays reachable.
        bool parkedOnTaskbar = false;
    };
    using Map = std::map<WindowId, Entry>;

    // The id of the next window; taken before the native window, which may want to know it.
    WindowId NewId() { return nextId_++; }
    Entry& Add(WindowId id, Native native, WindowId owner) {
        return entries_[id] = {std::move(native), owner, false};
    }
    void Erase(WindowId window) { entries_.erase(window); }
    void Clear() { entries_.clear(); }

    const Entry* Find(WindowId window) const {
        const auto found = entries_.find(window);
        return found == entries_.end() ? nullptr : &found->second;
    }
    Entry* Find(WindowId window) {
        const auto found = entries_.find(window);
        return found == entries_.end() ? nullptr : &found->second;
    }
    bool Contains(WindowId window) const { return Find(window) != nullptr; }
    // The native window, or the empty one when the window has gone.
    Native NativeOf(WindowId window) const {
        const Entry* entry = Find(window);
        return entry ? entry->native : Native{};
    }
    WindowId Owner(WindowId window) const {
        const Entry* entry = Find(window);
        return entry ? entry->owner : 0;
    }

    // The windows the window owns go first, theirs before them; `forget` then takes each
    // window that is still there (a handler may destroy its owner while it goes).
    template <typename Forget> void DestroyTree(WindowId window, const Forget& forget) {
        if (!Contains(window)) {
            return;
        }
        std::vector<WindowId> owned;
        for (const auto& [id, entry] : entries_) {
            if (entry.owner == window) {
                owned.push_back(id);
            }
        }
        for (WindowId id : owned) {
            DestroyTree(id, forget);
        }
        if (Contains(window)) {
            forget(window);
        }
    }

    // ---- The tray ----
    void TrayAdded(WindowId window) {
        trayWindow_ = window;
        trayRefused_ = 0;
    }
    void TrayRefused(WindowId window) { trayRefused_ = window; }
    // True when the window had the icon; it has none from now on.
    bool TakeTray(WindowId window) {
        if (trayWindow_ != window) {
            return false;
        }
        trayWindow_ = 0;
        return true;
    }
    // Whether the command parks the window: a Hide of the main window whose tray icon the
    // desktop refused. Any other command brings it back.
    bool ParkOnShow(WindowId window, ShowCommand command, bool mainWindow) {
        Entry* entry = Find(window);
        if (!entry) {
            return false;
        }
        entry->parkedOnTaskbar =
            command == ShowCommand::Hide && mainWindow && trayRefused_ == window;
        return entry->parkedOnTaskbar;
    }
    bool IsParked(WindowId window) const {
        const Entry* entry = Find(window);
        return entry && entry->parkedOnTaskbar;
    }

    const Map& All() const { return entries_; }

  private:
    Map entries_;
    WindowId nextId_ = 1;
    WindowId trayWindow_ = 0;
    WindowId trayRefused_ = 0;
};
