/*
 * Drives a simulator child process over its standard streams. Start launches it with port 0 and
 * any plugs, then reads standard error until it reports the port it serves on. Commands are then
 * written as lines to its input, and the answers are read line by line from its output, where "ok"
 * means success. For multi-line answers such as frames, a command is appended that changes
 * nothing, and its "ok" marks the end. Output not yet consumed stays in output_ between calls, and
 * standard error collects in errors_.
 */
#include "SimProcess.h"

#include "XvfbSession.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

namespace qt_test {

namespace {

const QString kOk = QStringLiteral("ok");
// A command that changes nothing and answers "ok", which no frame line is: it marks where the
// many lines of `frames` end.
const QByteArray kEndMark = "advance 0\n";

} // namespace

// A frame counts as taken unless its note starts with "refused" or "not acknowledged"; an empty
// note counts as taken.
bool SimFrame::Taken() const {
    return !note.startsWith(QStringLiteral("refused")) &&
           !note.startsWith(QStringLiteral("not acknowledged"));
}

// "SetButtonTable 06 01 ... 1F (packet 1 of 2)": the name, the bytes, the note in brackets.
std::optional<std::vector<SimFrame>> ParseSimFrames(const QStringList& lines) {
    // Matches a word name, then zero or more space-led pairs of uppercase hex digits, then an
    // optional bracketed note at the end; lowercase hex or other text fails the whole parse.
    static const QRegularExpression kLine(
        QStringLiteral("^(\\w+)((?: [0-9A-F]{2})*)(?: \\((.*)\\))?$"));
    std::vector<SimFrame> frames;
    // The single line "no frames" gives an empty list, which differs from nullopt, returned for
    // any line that does not parse.
    if (lines == QStringList{QStringLiteral("no frames")}) {
        return frames;
    }
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = kLine.match(line);
        if (!match.hasMatch()) {
            return std::nullopt;
        }
        // For example " 06 01" loses its spaces to become "0601", and fromHex turns that into the
        // two bytes 0x06 and 0x01.
        const QByteArray hex = match.captured(2).remove(QLatin1Char(' ')).toLatin1();
        frames.push_back({match.captured(1), QByteArray::fromHex(hex), match.captured(3), line});
    }
    return frames;
}

SimProcess::~SimProcess() {
    StopProcess(process_);
}

bool SimProcess::Start(const QString& program, const QStringList& plugs) {
    static const QRegularExpression kServing(
        QStringLiteral("serving on 127\\.0\\.0\\.1:(\\d+)\\n"));
    // The port is announced on standard error, so reading is switched there while waiting, and
    // back to standard output at the end for the command answers.
    process_.setReadChannel(QProcess::StandardError);
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0")};
    for (const QString& plug : plugs) {
        arguments << QStringLiteral("--plug") << plug;
    }
    process_.start(program, arguments);
    QElapsedTimer clock;
    clock.start();
    // The loop ends at kStartMs, when the child exits, or at the first match. errors_ accumulates,
    // so a line split across reads still matches.
    while (clock.elapsed() < kStartMs && process_.state() != QProcess::NotRunning) {
        errors_ += process_.readAllStandardError();
        const QRegularExpressionMatch match = kServing.match(QString::fromLocal8Bit(errors_));
        if (match.hasMatch()) {
            // If the line never appears, port_ stays 0 and Start returns false.
            port_ = match.captured(1).toUShort();
            break;
        }
        process_.waitForReadyRead(100);
    }
    process_.setReadChannel(QProcess::StandardOutput);
    return port_ != 0;
}

bool SimProcess::Command(const QString& command) {
    process_.write(command.toUtf8() + '\n');
    // A missing answer or any answer other than "ok" gives false.
    return NextLine() == kOk;
}

std::optional<std::vector<SimFrame>> SimProcess::Frames() {
    const std::optional<QStringList> lines = Lines(QStringLiteral("frames"));
    return lines ? ParseSimFrames(*lines) : std::nullopt;
}

std::vector<SimFrame>
SimProcess::WaitForFrames(const std::function<bool(const std::vector<SimFrame>&)>& done,
                          int limitMs) {
    constexpr int kPollMs = 50;
    std::vector<SimFrame> frames;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limitMs) {
        // A failed read keeps the previous frames, so done is tested against the last good answer;
        // when time runs out, the last frames are returned whether or not done held.
        if (auto answer = Frames()) {
            frames = std::move(*answer);
        }
        if (done(frames)) {
            break;
        }
        QThread::msleep(kPollMs);
    }
    return frames;
}

std::optional<QStringList> SimProcess::Lines(const QString& command) {
    // Both commands go in one write, and every line before the end mark's "ok" is collected as
    // part of the answer.
    process_.write(command.toUtf8() + '\n' + kEndMark);
    QStringList lines;
    while (true) {
        const std::optional<QString> line = NextLine();
        if (!line) {
            return std::nullopt;
        }
        if (*line == kOk) {
            return lines;
        }
        lines << *line;
    }
}

// Reads whatever standard error is pending before returning all that has been collected.
QString SimProcess::Errors() {
    errors_ += process_.readAllStandardError();
    return QString::fromLocal8Bit(errors_);
}

std::optional<QString> SimProcess::NextLine() {
    QElapsedTimer clock;
    clock.start();
    while (!output_.contains('\n')) {
        // Gives nullopt after kAnswerMs without a full line or once the child is not running;
        // partial text stays in output_ for the next call.
        if (clock.elapsed() >= kAnswerMs || process_.state() != QProcess::Running) {
            return std::nullopt;
        }
        process_.waitForReadyRead(100);
        output_ += process_.readAllStandardOutput();
    }
    const qsizetype end = output_.indexOf('\n');
    const QString line = QString::fromLocal8Bit(output_.left(end));
    // Drops the returned line and its newline, leaving any later lines buffered.
    output_.remove(0, end + 1);
    return line;
}

} // namespace qt_test
