// pelmora-scan DIR -o FILE: scans DIR with the window's parallel scan engine
// and its rules (one file system, links not followed) and writes the tree in
// ncdu's export format, for machines without a display.
#include "scantool/EntryDetails.h"

#include "platform/FolderDrives.h"
#include "scan/NcduWriter.h"
#include "platform/Terminal.h"
#include "scan/TreeWalk.h"

#include <QFile>
#include <QSaveFile>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

using namespace scan;
using namespace scantool;

namespace {

const char usage[] = "Usage: pelmora-scan DIR -o FILE\n"
                     "Scans the folder DIR, staying on its file system and not following links,\n"
                     "and writes the tree to FILE in ncdu's export format (FILE - is standard output).\n"
                     "Open FILE with pelmora FILE, or with ncdu -f FILE.\n"
                     "\n"
                     "  -o FILE        where the export goes\n"
                     "  -h, --help     show this help and exit\n"
                     "  --version      show the program's version and exit\n";

// Every refusal goes to standard error behind the program's name and ends the run with status 2,
// apart from 0 for help, version and a written export.
int refuse(const QString &Why) {
    std::fprintf(stderr, "pelmora-scan: %s\n", qPrintable(Why));
    return 2;
}

// Turns the folder check into the text shown after the folder's name. A listable folder gives an
// empty string, which main reads as no problem; the last return covers a value outside the named
// cases.
QString folderProblem(platform::TFolderCheck Check) {
    switch (Check) {
    case platform::TFolderCheck::Listable: return {};
    case platform::TFolderCheck::Missing: return QStringLiteral("no such folder");
    case platform::TFolderCheck::NotAFolder: return QStringLiteral("not a folder");
    case platform::TFolderCheck::Unreadable: return QStringLiteral("cannot be read");
    }
    return {};
}

// "12,345 entries, 1.2 GiB" on one line of the terminal, rewritten in place.
void showProgress(const TScanState &State) {
    // Bytes to GiB, for example 1288490189 / 1073741824 is about 1.20, printed as "1.20 GiB". The
    // relaxed loads may trail the listing threads a little.
    const double gib = double(State.DoneSize.load(std::memory_order_relaxed)) / (1024.0 * 1024 * 1024);
    std::fprintf(stderr, "\r%lld entries, %.2f GiB ", (long long)State.DoneEntries.load(std::memory_order_relaxed),
                 gib);
}

// Scans Folder on the listing threads, keeping what the export needs of
// each entry in Details; progress on standard error while it runs.
std::shared_ptr<TDiscTree> scanFolder(QChar Letter, TEntryDetails &Details) {
    // The walk is pointed at the drive root "L:\" of the letter the folder was given, with no
    // parent, so it fills the tree's top-level list from the tree's own arena.
    auto tree = std::make_shared<TDiscTree>();
    auto state = std::make_shared<TScanState>();
    // The lock, signal and flag live on this frame and OnEnd captures them by reference, so this
    // function must not return before OnEnd has run; the wait below holds it until then.
    std::mutex lock;
    std::condition_variable endedSignal;
    bool ended = false;
    TTreeWalk::TTarget target{tree,       state,        nullptr, QString(Letter) + QStringLiteral(":\\"),
                              &tree->Top, &tree->Arena, {}};
    // Runs on the listing threads; Add writes to a per-thread list, so no lock is taken here.
    target.OnEntry = [&Details](const TDiscElement &E, const platform::TSearchRec &Entry) { Details.Add(E, Entry); };
    // The returned handle is not kept: the walk lives until its last folder ends.
    TTreeWalk::Start(std::move(target), [&] {
        // The flag is set under the lock, so the waiting predicate cannot miss it between its
        // check and its sleep.
        std::lock_guard g(lock);
        ended = true;
        endedSignal.notify_all();
    });
    // Progress is drawn only on a terminal, so a redirected standard error gets no carriage-return
    // lines.
    const bool progress = platform::StandardErrorIsTerminal();
    std::unique_lock g(lock);
    // Each 250 ms timeout before the end redraws the line; a walk that ends before the first
    // timeout draws it only once, below.
    while (!endedSignal.wait_for(g, std::chrono::milliseconds(250), [&] { return ended; }))
        if (progress) showProgress(*state);
    // A last draw shows the final totals, and the newline keeps later messages off that line.
    if (progress) {
        showProgress(*state);
        std::fputc('\n', stderr);
    }
    return tree;
}

} // namespace

int main(int argc, char **argv) {
    QByteArray folder, output;
    bool haveOutput = false;
    // Help and version act where they appear, so an earlier bad argument is refused first.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::fputs("pelmora-scan " PELMORA_VERSION "\n", stdout);
            return 0;
        }
        if (a == "-o") {
            // -o takes the next argument whatever it is, so "-o -" means standard output; a later
            // -o replaces an earlier one.
            if (++i == argc) return refuse(QStringLiteral("-o needs a file name"));
            output = argv[i];
            haveOutput = true;
        } else if (a.startsWith('-') && a != "-") {
            return refuse(QStringLiteral("unknown option %1 (see pelmora-scan --help)").arg(QFile::decodeName(a)));
        } else if (folder.isEmpty()) {
            folder = a;
        } else {
            return refuse(QStringLiteral("one folder at a time (see pelmora-scan --help)"));
        }
    }
    if (folder.isEmpty() || !haveOutput) return refuse(QStringLiteral("usage: pelmora-scan DIR -o FILE"));
    folder = platform::AbsoluteLocalPath(folder);
    const QString problem = folderProblem(platform::CheckFolder(folder));
    // For example "/data/x: no such folder".
    if (!problem.isEmpty()) return refuse(QFile::decodeName(folder) + QStringLiteral(": ") + problem);

    // The export goes to a temporary file beside FILE, renamed into place
    // only when complete: a failed run leaves no partial file behind.
    QSaveFile file(QFile::decodeName(output));
    QFile standardOutput;
    const bool toStandardOutput = output == "-";
    // out is whichever device is in use, so the writer and the error messages need not tell them
    // apart.
    QIODevice &out = toStandardOutput ? static_cast<QIODevice &>(standardOutput) : file;
    const bool opened =
        toStandardOutput ? standardOutput.open(stdout, QIODevice::WriteOnly) : file.open(QIODevice::WriteOnly);
    if (!opened) return refuse(QFile::decodeName(output) + QStringLiteral(": cannot be written: ") + out.errorString());

    // The engine addresses the folder by drive letter; only the first letter handed back is
    // scanned.
    const QList<QChar> letters = platform::SetFolderDrives({folder});
    if (letters.isEmpty()) return refuse(QStringLiteral("no drive letter left for the folder"));
    TEntryDetails details;
    const std::shared_ptr<TDiscTree> tree = scanFolder(letters.first(), details);
    // Seal runs only after scanFolder has returned, that is after the walk ended, and before the
    // writer's first Find.
    details.Seal();

    TNcduWriter writer(out, "pelmora-scan", PELMORA_VERSION,
                       [&details](const TDiscElement &E, TEntryFacts &Facts) { return details.Find(E, Facts); });
    // The && means a failed Write never commits, so QSaveFile drops its temporary file; standard
    // output is flushed instead.
    const bool written = writer.Write(folder, tree->Top) && (toStandardOutput ? standardOutput.flush() : file.commit());
    if (!written)
        return refuse(QFile::decodeName(output) + QStringLiteral(": cannot be written: ") + out.errorString());
    return 0;
}
