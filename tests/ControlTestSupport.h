/*
 * Test support for UI controls: ControlWorld builds a headless platform, a UI context over the
 * assets folder, and a dialog window whose parent records every message its controls send as a
 * Note. Tests read the recorded notes, filter them with Codes, or react as they arrive through
 * onNote. DrawOps renders one control into a recording surface and returns its paint operations.
 * Members are built in declaration order, so platform, texts and ui exist before parent and the
 * window are made.
 */
#pragma once

#include "HeadlessTestWindow.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/RecordingSurface.h"
#include "settings/LanguageTexts.h"
#include "ui/CControlBase.h"
#include "ui/UiContext.h"

#include <string>
#include <vector>

namespace control_test {

struct Note {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    friend bool operator==(const Note&, const Note&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Note& n) {
    return os << "(" << n.message << ", " << n.wParam << ", " << n.lParam << ")";
}

// A headless dialog window with the real skins that records what its controls send it.
class ControlWorld {
  public:
    explicit ControlWorld(float scale = 1.0f)
        : platform(Setup()), ui(platform, texts, std::u16string(u"" CORVEX_ASSETS_DIR "/"), scale),
          parent(log) {
        // Each message is recorded before onNote runs, so a callback already finds its own note in
        // notes; the handler always answers 0.
        parent.onMessage = [this](uint32_t message, uintptr_t wParam, intptr_t lParam) {
            notes.push_back({message, wParam, lParam});
            if (onNote) {
                onNote(message, wParam, lParam);
            }
            return intptr_t(0);
        };
        window = platform.MakeWindow(parent, WindowKind::Dialog, 0, {0, 0, 800, 600});
    }
    ~ControlWorld() { platform.DestroyWindow(window); }
    ControlWorld(const ControlWorld&) = delete;
    ControlWorld& operator=(const ControlWorld&) = delete;

    static HeadlessSetup Setup() {
        HeadlessSetup setup;
        setup.programFolder = u"" CORVEX_ASSETS_DIR "/";
        return setup;
    }

    // The codes the control with this identifier sent, in order.
    std::vector<intptr_t> Codes(uint32_t identifier) const {
        // Matches on the note's message field and collects its lParam, so each note's message is
        // treated as the sending control's identifier.
        std::vector<intptr_t> codes;
        for (const Note& n : notes) {
            if (n.message == identifier) {
                codes.push_back(n.lParam);
            }
        }
        return codes;
    }

    // The operations of drawing one control into a fresh surface.
    static std::vector<PaintOp> DrawOps(CControlBase& control) {
        // The surface and the drawing rectangle are both 800 by 600, the same size as the dialog
        // window.
        RecordingSurface surface(Size{800, 600});
        control.Draw(surface, {0, 0, 800, 600});
        return surface.TakeOps();
    }

    HeadlessPlatform platform;
    LanguageTexts texts;
    UiContext ui;
    std::vector<std::string> log;
    headless_test::LogWindow parent;
    WindowId window = 0;
    std::vector<Note> notes;
    std::function<void(uint32_t, uintptr_t, intptr_t)> onNote;
};

} // namespace control_test
