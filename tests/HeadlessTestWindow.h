/*
 * Shared test helpers for the headless backend. LogWindow is a WindowHandler that turns each
 * callback into a "name: event" line in a log vector the test owns. MainAndDialog is a fixture
 * that builds a main window and a dialog it owns on one HeadlessPlatform. Tests assert on the
 * exact order of the log and change a window's behaviour through its hook functions and swallow
 * flags.
 */
#pragma once

#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace headless_test {

// A window handler that writes every callback into a shared log as a short line.
class LogWindow : public WindowHandler {
  public:
    // The log is held by reference, so it must outlive the window. The name prefixes each line so
    // windows sharing one log can be told apart.
    explicit LogWindow(std::vector<std::string>& log, std::string name = "w")
        : log_(log), name_(std::move(name)) {}

    void OnPaint(Surface& surface, const Rect& client) override {
        // The client rect starts at 0,0, so right and bottom give its width and height, e.g.
        // 100x100 for the dialog.
        Add("paint " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
        if (paint) {
            paint(surface);
        }
    }
    void OnMouseMove(uint32_t flags, Point p) override { AddPoint("move", flags, p); }
    void OnMouseLeave() override { Add("leave"); }
    void OnMouseHover(Point p) override { AddPoint("hover", 0, p); }
    void OnLButtonDown(uint32_t flags, Point p) override { AddPoint("down", flags, p); }
    void OnLButtonUp(uint32_t flags, Point p) override { AddPoint("up", flags, p); }
    void OnLButtonDblClk(uint32_t flags, Point p) override { AddPoint("dbl", flags, p); }
    void OnRButtonUp(uint32_t flags, Point p) override { AddPoint("rup", flags, p); }
    // Casting to uint32_t makes a negative delta print as a large unsigned number, e.g. -120 as
    // 4294967176.
    void OnMouseWheel(int delta, Point p) override { AddPoint("wheel", uint32_t(delta), p); }
    bool OnKeyDown(int vk) override {
        Add("key " + std::to_string(vk));
        // Returning swallowKeys lets a test decide whether the window reports the key as handled.
        return swallowKeys;
    }
    bool OnChar(char16_t ch) override {
        Add("char " + std::to_string(int(ch)));
        // When this returns true the character is treated as consumed; the edit tests show it then
        // never reaches the focused field.
        return swallowChars;
    }
    void OnActivate(bool active) override { Add(active ? "activate" : "deactivate"); }
    void OnTimer(int id) override {
        Add("timer " + std::to_string(id));
        if (onTimer) {
            onTimer(id);
        }
    }
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        Add("msg " + std::to_string(message) + " " + std::to_string(wParam) + " " +
            std::to_string(lParam));
        // The line is logged before the hook runs, so anything the hook triggers appears after it.
        // Without a hook the result is 0.
        return onMessage ? onMessage(message, wParam, lParam) : 0;
    }
    void OnDestroyed() override { Add("destroyed"); }

    std::function<void(Surface&)> paint;
    std::function<void(int)> onTimer;
    std::function<intptr_t(uint32_t, uintptr_t, intptr_t)> onMessage;
    bool swallowKeys = false;
    bool swallowChars = false;

  private:
    void Add(const std::string& line) { log_.push_back(name_ + ": " + line); }
    void AddPoint(const std::string& what, uint32_t flags, Point p) {
        Add(what + " " + std::to_string(flags) + " " + std::to_string(p.x) + "," +
            std::to_string(p.y));
    }

    std::vector<std::string>& log_;
    std::string name_;
};

// A headless platform with a logged main window ("main") and a logged dialog it owns ("dlg").
struct MainAndDialog : testing::Test {
    HeadlessPlatform platform;
    std::vector<std::string> log;
    LogWindow main{log, "main"};
    LogWindow dialog{log, "dlg"};
    // Initialised in declaration order, after the platform and the handlers it uses. The main
    // window's origin is 100,100 and the dialog's is 200,150, which the coordinate tests rely on.
    WindowId wMain = platform.MakeWindow(main, WindowKind::Main, 0, {100, 100, 500, 400});
    WindowId wDialog = platform.MakeWindow(dialog, WindowKind::Dialog, wMain, {200, 150, 300, 250});
};

} // namespace headless_test
