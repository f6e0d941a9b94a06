/*
 * Drives the platform's file dialogs through the probe mode of this same test binary and checks
 * the lines the probe prints. RunProbe starts the child under Qt's offscreen platform, waits a
 * bounded time, kills the child if needed and collects its output. Field then pulls single values
 * such as "result" or "listed" out of that output. One test fills a temporary folder with files of
 * several kinds and checks which ones the programs dialog lists. The other runs the save, open and
 * cancel cases against one folder that holds macros.psf.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

// The file dialogs run in a child process answered from a timer there, so a dialog that never
// closes costs a bounded wait and a kill, never a hung run.
namespace {

// Longer than the child's own ten-second give-up time, so a stuck dialog normally ends itself with
// exit 4 before this kill is needed.
constexpr int kChildMs = 20000;

// A null typed leaves the argument off, so the probe accepts whatever name the dialog already
// holds.
struct DialogCase {
    const char* what;
    const char* kind;
    const char* initialName;
    const char* action;
    const char* typed;
    const char* expected; // file name in the folder; null: nothing chosen
};

// The cancel case still expects exit 0, since the probe's code only says the dialog was answered;
// a cancelled dialog prints "result none".
const DialogCase kCases[] = {
    {"save adds the extension to a typed name", "save", "", "accept", "exported", "exported.psf"},
    {"save offers the initial name", "save", "Profile1.psf", "accept", nullptr, "Profile1.psf"},
    {"open returns the chosen file", "open", "", "accept", "macros.psf", "macros.psf"},
    {"a cancelled dialog chooses nothing", "save", "Profile1.psf", "cancel", nullptr, nullptr},
};

// The value of the first "key value" line of the child's output.
std::string Field(const QString& output, const QString& key) {
    // Matching on the key plus a space keeps "file" from matching a "filter" line; when no line
    // has the key the result is empty.
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char(' '))) {
            return line.mid(key.size() + 1).toStdString();
        }
    }
    return {};
}

struct ProbeRun {
    bool ended = false;
    int exitCode = -1;
    QString output;
    std::string shown; // output and errors, for failure messages
};

ProbeRun RunProbe(const QStringList& arguments) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt's own dialog, not a desktop portal that a headless run could wait on for ever.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Removing this variable means no platform theme plugin is chosen by name from the inherited
    // environment.
    environment.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    child.setProcessEnvironment(environment);
    // The child is this test binary itself, started in its probe mode.
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--file-dialog-probe")} + arguments);
    ProbeRun run;
    // waitForFinished returns false on timeout; the child is then killed and given up to three
    // more seconds, so whatever it printed can still be read.
    run.ended = child.waitForFinished(kChildMs);
    if (!run.ended) {
        child.kill();
        child.waitForFinished(3000);
    }
    // The tests check run.ended before exitCode, because a killed child's exit code says nothing
    // about the probe.
    run.exitCode = child.exitCode();
    run.output = QString::fromLocal8Bit(child.readAllStandardOutput());
    run.shown = run.output.toStdString() +
                QString::fromLocal8Bit(child.readAllStandardError()).toStdString();
    return run;
}

// executable adds only the owner's execute bit on top of the permissions the file was created
// with.
void WriteFile(const QDir& folder, const QString& name, const QByteArray& text, bool executable) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    if (executable) {
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
}

} // namespace

// Programs are known by the execute bit, a "#!" line or a desktop entry, not by a name pattern.
TEST(QtFileDialogTest, TheProgramDialogOffersOnlyWhatCanBeStarted) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir folder(temp.path());
    WriteFile(folder, QStringLiteral("game"),
              "\x7f"
              "ELF",
              true);
    // start.sh gets no execute bit, so only its "#!" first line marks it as a program.
    WriteFile(folder, QStringLiteral("start.sh"), "#!/bin/sh\n", false);
    WriteFile(folder, QStringLiteral("game.desktop"),
              "[Desktop Entry]\nType=Application\nExec=game\n", false);
    // Nothing to start, or only in a terminal: not offered.
    WriteFile(folder, QStringLiteral("empty.desktop"), "[Desktop Entry]\n", false);
    WriteFile(folder, QStringLiteral("shell.desktop"),
              "[Desktop Entry]\nType=Application\nExec=sh\nTerminal=true\n", false);
    WriteFile(folder, QStringLiteral("notes.txt"), "text\n", false);
    WriteFile(folder, QStringLiteral("setup.exe"), "MZ", false);
    // A subfolder; the expected listing keeps it, so the user can still browse into it.
    ASSERT_TRUE(folder.mkdir(QStringLiteral("more")));

    // An empty initial name plus the typed start.sh makes the result depend on what the dialog
    // accepts from its name field.
    const ProbeRun run = RunProbe({QStringLiteral("programs"), temp.path(), QString(),
                                   QStringLiteral("accept"), QStringLiteral("start.sh")});
    ASSERT_TRUE(run.ended) << "the dialog did not close; " << run.shown;
    EXPECT_EQ(run.exitCode, 0) << run.shown;
    // The sorted listing must leave out notes.txt, setup.exe and the two desktop entries with
    // nothing to start, yet keep the folder "more".
    EXPECT_EQ(Field(run.output, QStringLiteral("listed")), "game|game.desktop|more|start.sh");
    // The filter text is the catch-all pattern; which files appear is decided beyond that pattern.
    EXPECT_EQ(Field(run.output, QStringLiteral("filter")), "Programs (*)");
    EXPECT_EQ(Field(run.output, QStringLiteral("result")),
              QDir::toNativeSeparators(folder.filePath(QStringLiteral("start.sh"))).toStdString());
}

TEST(QtFileDialogTest, DialogsAnswerWithThePathOfTheChosenFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An existing macros.psf lets the open case accept a file that is really there.
    QFile existing(folder.filePath(QStringLiteral("macros.psf")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // The probe prints folder and result with native separators, so the expected values are built
    // the same way.
    const QString native = QDir::toNativeSeparators(folder.path());
    for (const DialogCase& entry : kCases) {
        SCOPED_TRACE(entry.what);
        QStringList arguments{QString::fromLatin1(entry.kind), folder.path(),
                              QString::fromLatin1(entry.initialName),
                              QString::fromLatin1(entry.action)};
        // Cases with a null typed name pass only four arguments.
        if (entry.typed) {
            arguments << QString::fromLatin1(entry.typed);
        }
        const ProbeRun run = RunProbe(arguments);
        const QString& output = run.output;
        const std::string& shown = run.shown;
        ASSERT_TRUE(run.ended) << "the dialog did not close; " << shown;
        EXPECT_EQ(run.exitCode, 0) << shown;
        EXPECT_EQ(Field(output, QStringLiteral("filter")), "Profile files (*.psf)");
        EXPECT_EQ(Field(output, QStringLiteral("folder")), native.toStdString());
        // For example, the first case expects the native folder + separator + exported.psf, while
        // the cancel case expects the literal none.
        const QString expected =
            entry.expected ? native + QDir::separator() + QString::fromLatin1(entry.expected)
                           : QStringLiteral("none");
        EXPECT_EQ(Field(output, QStringLiteral("result")), expected.toStdString()) << shown;
    }
}
