/*
 * Turns the program's arguments into one of four actions: help, version, a refusal, or opening
 * drives. Options are read first and the first of --help, --version or an unknown option ends the
 * reading at once; every other argument is a path. Each path is made absolute and then either read
 * whole as a scan file or checked as a folder, and the number of paths is checked against the
 * selector's free room, all before platform::SetNamedDrives assigns letters, so the refusals
 * before that call assign no drive. Imported trees are then handed to TDisc under the letter each
 * path received.
 */
#include "app/CommandLine.h"

#include "controls/DiscControls.h"
#include "platform/Drives.h"
#include "platform/FolderDrives.h"
#include "scan/NcduReader.h"

#include <QFile>

#include <algorithm>

using namespace controls;
using namespace scan;

namespace app {

namespace {

const QString usage = QStringLiteral("Usage: pelmora [FOLDER|FILE...]\n"
                                     "Shows where the space on a drive goes, as a ring chart.\n"
                                     "\n"
                                     "Each FOLDER becomes a drive of its own, on the next free letter after the\n"
                                     "system's drives, and the first one is scanned at once. Each FILE, a scan\n"
                                     "exported by ncdu -o or pelmora-scan, becomes a drive that shows that scan.\n"
                                     "\n"
                                     "  -h, --help     show this help and exit\n"
                                     "  --version      show the program's version and exit\n"
                                     "\n"
                                     "PELMORA_DRIVES='T=/some/folder;E=/mnt/cd,5' replaces the system's drives.\n");

// A Refuse result whose message starts with the program's name and ends with the line break that
// TCommandLine::Message promises, with no drive letters.
TCommandLine refuse(const QString &Why) {
    return {TCommandLine::Refuse, QStringLiteral("pelmora: ") + Why + u'\n', {}};
}

// The words a refusal shows for a folder check; empty for a listable folder, which the caller
// takes as no problem.
QString problemWith(const QByteArray &Folder) {
    switch (platform::CheckFolder(Folder)) {
    case platform::TFolderCheck::Listable: return {};
    case platform::TFolderCheck::Missing: return QStringLiteral("no such folder");
    case platform::TFolderCheck::NotAFolder: return QStringLiteral("not a folder");
    case platform::TFolderCheck::Unreadable: return QStringLiteral("cannot be read");
    }
    // Reached only for a value that no case names; empty text counts as no problem.
    return {};
}

} // namespace

TCommandLine ReadCommandLine(const QList<QByteArray> &Arguments) {
    QList<QByteArray> folders;
    bool optionsEnd = false;
    // mid(1) skips the program's own name. A lone "-" and anything after "--" count as paths, so
    // "pelmora -- -x" takes "-x" as a path.
    for (const QByteArray &argument : Arguments.mid(1)) {
        if (optionsEnd || !argument.startsWith('-') || argument == "-")
            folders.append(argument);
        else if (argument == "--")
            optionsEnd = true;
        else if (argument == "--help" || argument == "-h")
            return {TCommandLine::ShowHelp, usage, {}};
        else if (argument == "--version")
            return {TCommandLine::ShowVersion, QStringLiteral("Pelmora " PELMORA_VERSION "\n"), {}};
        else
            return refuse(QStringLiteral("unknown option %1 (see pelmora --help)").arg(QFile::decodeName(argument)));
    }
    // No paths: the default result, Open with no drive letters.
    if (folders.isEmpty()) return {};

    // A file is read whole now: one that cannot be shown opens nothing.
    QList<platform::TNamedDrive> drives;
    // Kept parallel to drives, so entry i belongs to the path that gets letters[i].
    QList<std::shared_ptr<TDiscTree>> importedTrees; // one per drive, null for a folder
    for (const QByteArray &argument : folders) {
        const QByteArray path = platform::AbsoluteLocalPath(argument);
        // Only what CheckFolder calls NotAFolder is read as a scan file; a missing path goes the
        // folder way and is refused as "no such folder".
        const bool scanFile = platform::CheckFolder(path) == platform::TFolderCheck::NotAFolder;
        if (scanFile) {
            TNcduImport import = ReadNcduFile(path, u'?');
            // A file that cannot be read refuses the whole command line with the reader's own
            // error text.
            if (!import.Tree) return refuse(import.Error);
            importedTrees.append(std::move(import.Tree));
        } else {
            const QString problem = problemWith(path);
            if (!problem.isEmpty()) return refuse(QFile::decodeName(path) + QStringLiteral(": ") + problem);
            importedTrees.append(nullptr);
        }
        drives.append({path, scanFile});
    }
    // The selector holds nine drives; those of the system come first.
    qsizetype systemDrives = 0;
    // Only drives with a kind icon (DriveKindIcon >= 0) take a place in the selector.
    for (const platform::TDriveEntry &d : platform::DriveTable())
        if (DriveKindIcon(d.Type) >= 0) ++systemDrives;
    // With nine slots and four system drives, room is 5; more system drives than slots gives 0,
    // never a negative room.
    const qsizetype room = std::max<qsizetype>(0, MaxDiscSlots - systemDrives);
    if (folders.size() > room)
        return refuse(QStringLiteral("%1 folders given, room for %2: the drive selector holds %3 drives and the "
                                     "system has %4")
                          .arg(folders.size())
                          .arg(room)
                          .arg(MaxDiscSlots)
                          .arg(systemDrives));
    const QList<QChar> letters = platform::SetNamedDrives(drives);
    // An empty list means no letter was left to give.
    if (letters.isEmpty())
        return refuse(QStringLiteral("no drive letters left after Z for %1 folders").arg(folders.size()));
    for (qsizetype i = 0; i < letters.size(); ++i)
        if (importedTrees[i]) TDisc::KeepImportedTree(letters[i], std::move(importedTrees[i]));
    return {TCommandLine::Open, {}, letters};
}

} // namespace app
