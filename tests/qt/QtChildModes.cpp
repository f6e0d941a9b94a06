/*
 * Runs the test program as a child process in one of three modes picked by its first argument, and
 * returns the exit code for that mode. The second-instance mode tries the single-instance claim
 * under a given name. The click probe opens a coloured window, has xdotool click into it once it
 * is exposed, and prints each button press and release. The file-dialog mode is handed to
 * FileDialogProbe.
 */
#include "QtChildModes.h"

#include "QtFileDialogProbe.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtPlatformBackend.h"

#include <QProcess>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr Point kClickAt{37, 41};
constexpr int kProbeTimeoutMs = 15000;

// Exits with 3 when this process wins the claim for the name and 0 when it does not.
int SecondInstance(int argc, char** argv, const char* name) {
    const auto app = MakeQtApplication(argc, argv);
    QtPlatform platform;
    const std::string text = name;
    return platform.ClaimSingleInstance(std::u16string(text.begin(), text.end())) ? 3 : 0;
}

class ProbeWindow : public WindowHandler {
  public:
    explicit ProbeWindow(QtPlatform& platform) : platform_(platform) {}
    void OnPaint(Surface& surface, const Rect& client) override {
        surface.Fill(client, Rgb(40, 120, 200));
    }
    void OnLButtonDown(uint32_t, Point p) override { Print("down", p); }
    void OnLButtonUp(uint32_t, Point p) override {
        Print("up", p);
        // Ending the modal loop with 0 on release lets the parent tell a received click from the
        // timeout, which ends it with 1.
        platform_.EndModal(id, 0);
    }
    WindowId id = 0;

  private:
    static void Print(const char* what, Point p) {
        std::printf("%s %d,%d\n", what, p.x, p.y);
        std::fflush(stdout);
    }
    QtPlatform& platform_;
};

// Clicks once the window is on the screen, so the click cannot miss it.
void ClickWhenExposed(QtPlatform& platform, WindowId window) {
    auto* poll = new QTimer();
    QObject::connect(poll, &QTimer::timeout, poll, [&platform, window, poll] {
        QtWindow* widget = platform.Widget(window);
        if (!widget || !widget->windowHandle() || !widget->windowHandle()->isExposed()) {
            return;
        }
        // Stopping before deleteLater keeps a later tick from starting a second xdotool click.
        poll->stop();
        poll->deleteLater();
        // kClickAt is in client coordinates, the ones the probe prints, but xdotool needs screen
        // coordinates.
        const Point screen = platform.ClientToScreen(window, kClickAt);
        QProcess::startDetached(QStringLiteral("xdotool"),
                                {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                 QString::number(screen.x), QString::number(screen.y),
                                 QStringLiteral("click"), QStringLiteral("1")});
    });
    poll->start(20);
}

int ClickProbe(int argc, char** argv) {
    const auto app = MakeQtApplication(argc, argv);
    QtPlatform platform;
    ProbeWindow probe(platform);
    probe.id = platform.MakeWindow(probe, WindowKind::Main, 0, {100, 120, 300, 270});
    ClickWhenExposed(platform, probe.id);
    // With no click within 15 seconds, RunModal returns 1.
    QTimer::singleShot(kProbeTimeoutMs, [&] {
        platform.EndModal(probe.id, 1);
    });
    const int result = platform.RunModal(probe.id);
    platform.DestroyWindow(probe.id);
    return result;
}

} // namespace

int RunChildMode(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--second-instance") == 0) {
        return SecondInstance(argc, argv, argv[2]);
    }
    if (argc >= 2 && std::strcmp(argv[1], "--click-probe") == 0) {
        return ClickProbe(argc, argv);
    }
    if (argc >= 2 && std::strcmp(argv[1], "--file-dialog-probe") == 0) {
        return FileDialogProbe(argc, argv);
    }
    // -1 tells the caller that no child mode matched.
    return -1;
}
