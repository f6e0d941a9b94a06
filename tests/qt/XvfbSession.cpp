/*
 * Runs a private Xvfb server, builds the environment that puts child programs on its display, and
 * wraps bounded xdotool runs. Start must succeed before Environment is used, since it sets
 * display_. Geometry and VisibleWindows parse xdotool's output, and WaitForWindow polls them until
 * a window passes the caller's test.
 */
#include "XvfbSession.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace qt_test {

namespace {

// The time the process gets to go after it is killed.
constexpr int kStopMs = 3000;

} // namespace

// The process is killed at once, with no request to close first, and the wait is bounded by
// kStopMs.
void StopProcess(QProcess& process) {
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(kStopMs);
    }
}

// Xvfb picks a free display itself and writes its number on the descriptor given.
bool XvfbSession::Start(QSize screen) {
    // For example "1600x1000x24", a 24-bit colour depth.
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    // `-displayfd 1` makes Xvfb choose a free display and print its number on standard output.
    // `-nolisten tcp` keeps it off the network.
    xvfb_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), size, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    // Reading ends at the first newline, at kStartMs, or when Xvfb exits, for example when it
    // fails to start.
    while (!number.contains('\n') && clock.elapsed() < kStartMs &&
           xvfb_.state() != QProcess::NotRunning) {
        xvfb_.waitForReadyRead(100);
        number += xvfb_.readAllStandardOutput();
    }
    // "99\n" gives ":99". display_ is set even on failure, and the return value tells which case
    // it is.
    display_ = QStringLiteral(":") + QString::fromLatin1(number).trimmed();
    return number.contains('\n');
}

QProcessEnvironment XvfbSession::Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No session bus: without one, showing a window would start a bus for the private display
    // and wait for it, up to the bus's 25 s timeout on a loaded machine.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/dev/null/no-session-bus"));
    return environment;
}

std::optional<QString> XvfbSession::Xdotool(const QStringList& arguments, int limitMs) const {
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    tool.start(QStringLiteral("xdotool"), arguments);
    // An overrun run is killed, so no xdotool outlives the call.
    if (!tool.waitForFinished(limitMs)) {
        StopProcess(tool);
        return std::nullopt;
    }
    // Any non-zero exit counts as failure, including a search that matched nothing.
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

std::optional<QRect> XvfbSession::Geometry(const QString& window) const {
    const auto shell =
        Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    if (!shell) {
        return std::nullopt;
    }
    // Matches lines such as "X=120" anywhere in the --shell output, one line at a time, with
    // negative values allowed.
    const auto field = [&](const char* name) -> std::optional<int> {
        const QRegularExpression line(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(*shell);
        return match.hasMatch() ? std::optional(match.captured(1).toInt()) : std::nullopt;
    };
    const auto x = field("X"), y = field("Y"), width = field("WIDTH"), height = field("HEIGHT");
    // A missing field, for example after the window closed, gives nothing rather than a partial
    // rectangle.
    if (!x || !y || !width || !height) {
        return std::nullopt;
    }
    return QRect(*x, *y, *width, *height);
}

QStringList XvfbSession::VisibleWindows(qint64 pid) const {
    // xdotool search ends with 1 when nothing matched: that is an empty list, not a failure.
    const auto found = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                QStringLiteral("--pid"), QString::number(pid)});
    return found.value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

std::optional<XvfbSession::Window>
XvfbSession::WaitForWindow(QProcess& program, const std::function<bool(const Window&)>& wanted,
                           int limitMs) const {
    QElapsedTimer clock;
    clock.start();
    // Only a Running program is searched; one still starting or already ended ends the wait.
    while (clock.elapsed() < limitMs && program.state() == QProcess::Running) {
        for (const QString& name : VisibleWindows(program.processId())) {
            if (const auto geometry = Geometry(name)) {
                const Window window{name, *geometry};
                if (wanted(window)) {
                    return window;
                }
            }
        }
        // A 50 ms pause that ends early if the program exits.
        program.waitForFinished(50);
    }
    return std::nullopt;
}

} // namespace qt_test
