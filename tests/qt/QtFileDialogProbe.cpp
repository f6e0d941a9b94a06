/*
 * Runs one platform file dialog in a child process and answers it without a user. A repeating
 * timer looks for the modal QFileDialog and waits until its model has read the start folder. It
 * then prints what the dialog lists and shows, and either cancels or types a name and accepts.
 * FileDialogProbe builds the request from argv and starts that poll before the dialog call. It
 * also sets a one-shot timer that ends the process if the dialog never closes. Every output line
 * is a "key value" pair on stdout, flushed at once for the parent to read.
 */
#include "QtFileDialogProbe.h"

#include "platform/qt/QtApplication.h"
#include "platform/qt/QtPlatformBackend.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Poll period in milliseconds; each tick only checks the active modal widget, so a shorter period
// just means more checks.
constexpr int kPollMs = 20;
// Far below the parent's own limit, so a dialog that never closes still gives an answer.
constexpr int kGiveUpMs = 10000;

// Widens each byte to one UTF-16 unit, so only ASCII arguments arrive unchanged.
std::u16string Wide(const char* text) {
    const std::string narrow = text;
    return {narrow.begin(), narrow.end()};
}

// Flushes after every line so the parent still gets the output when the process ends through
// _Exit, which skips flushing stdio buffers.
void Print(const char* key, const QString& value) {
    std::printf("%s %s\n", key, value.toLocal8Bit().constData());
    std::fflush(stdout);
}

struct Answer {
    bool accept = false;
    QString typed;
};

// The files the dialog lists in its folder, once the folder has been read: null until then.
std::optional<QStringList> ListedFiles(const QFileDialog& dialog) {
    const auto* files = dialog.findChild<QFileSystemModel*>();
    const QAbstractProxyModel* shown = dialog.proxyModel();
    const QString folder = dialog.directory().absolutePath();
    // Without a QFileSystemModel child there is nothing to compare against, so the folder counts
    // as not yet read and the timer tries again.
    if (files == nullptr) {
        return std::nullopt;
    }
    const QModelIndex source = files->index(folder);
    const int entries = int(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
    // Fewer source rows than entries on disk means the model is still loading. For example, 5
    // entries and 3 rows read gives nullopt.
    if (files->rowCount(source) < entries) {
        return std::nullopt;
    }
    QStringList listed;
    // Rows are read through the proxy when one exists, so the list holds only what the dialog's
    // filter lets through, not every file in the folder.
    const QModelIndex parent = shown ? shown->mapFromSource(source) : source;
    const QAbstractItemModel* model = shown ? static_cast<const QAbstractItemModel*>(shown) : files;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        listed << model->index(row, 0, parent).data().toString();
    }
    // Sorted so the printed order does not depend on the model's order.
    listed.sort();
    return listed;
}

// Answers the first file dialog that becomes modal once its folder has been read; the timer
// keeps polling until it has.
void AnswerWhenShown(const Answer& answer, bool& answered) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [answer, &answered, poll] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        const std::optional<QStringList> listed = ListedFiles(*dialog);
        if (!listed) {
            return;
        }
        // Stopped first so that a later tick cannot act on the same dialog a second time.
        poll->stop();
        Print("listed", listed->join(QLatin1Char('|')));
        // answered is set only here, so a run where no dialog ever finished reading its folder
        // returns 4.
        answered = true;
        Print("title", dialog->windowTitle());
        Print("filter", dialog->selectedNameFilter());
        Print("folder", QDir::toNativeSeparators(dialog->directory().absolutePath()));
        if (!answer.accept) {
            dialog->reject();
            return;
        }
        // Typed into the name field as a user would: selectFile leaves a focused field alone.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!answer.typed.isEmpty() && name != nullptr) {
            name->setText(answer.typed);
        }
        // Accepted as the Open or Save button does, through the dialog's checks.
        static_cast<QDialog*>(dialog)->accept();
    });
    poll->start(kPollMs);
}

} // namespace

int FileDialogProbe(int argc, char** argv) {
    // argv[2] to argv[5] are the kind, folder, initial name and accept or cancel, and argv[6] is
    // the optional typed name. Fewer than six arguments returns 2 before any Qt object exists.
    if (argc < 6) {
        return 2;
    }
    const std::string kind = argv[2];
    const bool save = kind == "save";
    const Answer answer{std::string(argv[5]) == "accept", argc > 6 ? argv[6] : ""};
    const auto app = MakeQtApplication(argc, argv);
    QtPlatform platform;
    bool answered = false;
    // The poll has to start before the dialog call, because that call does not return until the
    // modal dialog is closed.
    AnswerWhenShown(answer, answered);
    // _Exit ends the process without unwinding, so a dialog that never closes still yields exit 4
    // well before the parent's own limit.
    QTimer::singleShot(kGiveUpMs, [] {
        std::fprintf(stderr, "the file dialog did not close\n");
        std::_Exit(4);
    });
    // Both forms share the filter name and extension; only the open form takes programs, which is
    // true for the "programs" kind.
    const auto result = save ? platform.SaveFileDialog(0, {.title = u"Export profile",
                                                           .filterName = u"Profile files",
                                                           .extension = u"psf",
                                                           .initialName = Wide(argv[4]),
                                                           .startFolder = Wide(argv[3])})
                             : platform.OpenFileDialog(0, {.title = u"Import profile",
                                                           .filterName = u"Profile files",
                                                           .extension = u"psf",
                                                           .initialName = Wide(argv[4]),
                                                           .startFolder = Wide(argv[3]),
                                                           .programs = kind == "programs"});
    Print("result", result ? QString::fromStdU16String(*result) : QStringLiteral("none"));
    // result is printed even when nothing was chosen; the exit code only says whether the poll
    // answered a dialog.
    return answered ? 0 : 4;
}
