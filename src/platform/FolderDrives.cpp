/*
 * Holds the folders and export files opened by name, with their drive letters, in lists guarded by
 * folderLock. SetNamedDrives empties the lists and reloads the drive table to see the system's
 * drives alone. It then gives the named paths the letters after the highest of them, stores the
 * result and reloads again. Each reload reaches AddFolderDrives, which appends the named drives to
 * the fresh table and moves any system drive off a letter they hold. IsFolderDrive and
 * ScanFileOfDrive answer from the same lists.
 */
#include "platform/FolderDrives.h"

#include "platform/Drives.h"
#include "platform/NativePath.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace platform {

namespace {

std::mutex folderLock;
std::vector<TDriveEntry> folderDrives;
std::vector<QChar> scanFileLetters; // those of folderDrives that are export files

// With folderLock held.
bool isFolderLetter(QChar Letter) {
    return std::any_of(folderDrives.begin(), folderDrives.end(),
                       [&](const TDriveEntry &d) { return d.Letter == Letter; });
}

} // namespace

TFolderCheck CheckFolder(const QByteArray &Folder) {
    const int fd = ::open(Folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return TFolderCheck::Missing;
        // ENOTDIR comes both when Folder is a file and when a component on the way is one; any
        // other failure, such as EACCES, counts as unreadable.
        return errno == ENOTDIR ? TFolderCheck::NotAFolder : TFolderCheck::Unreadable;
    }
    ::close(fd);
    // Listing needs read permission, going into what is listed needs search.
    return ::access(Folder.constData(), R_OK | X_OK) == 0 ? TFolderCheck::Listable : TFolderCheck::Unreadable;
}

QByteArray AbsoluteLocalPath(const QByteArray &Path) {
    const QByteArray path = Path.startsWith('/') ? Path : QFile::encodeName(QDir::currentPath()) + '/' + Path;
    QByteArray out;
    // Run from /home/u, "a//./b" yields /home/u/a/b; a path of slashes alone leaves nothing and
    // gives "/".
    for (const QByteArray &part : path.split('/'))
        if (!part.isEmpty() && part != ".") out += '/' + part;
    return out.isEmpty() ? QByteArray("/") : out;
}

QList<QChar> SetFolderDrives(const QList<QByteArray> &Folders) {
    QList<TNamedDrive> drives;
    for (const QByteArray &folder : Folders) drives.append({folder, false});
    return SetNamedDrives(drives);
}

QList<QChar> SetNamedDrives(const QList<TNamedDrive> &Drives) {
    std::vector<TDriveEntry> previous;
    std::vector<QChar> previousScanFiles;
    {
        std::lock_guard g(folderLock);
        previous.swap(folderDrives);
        previousScanFiles.swap(scanFileLetters);
    }
    ReloadDriveTable();
    char16_t next = u'A';
    // With system drives C and D, next starts at E, so two named paths get E and F.
    for (const TDriveEntry &d : DriveTable()) next = std::max<char16_t>(next, d.Letter.unicode() + 1);
    std::vector<TDriveEntry> added;
    std::vector<QChar> addedScanFiles;
    QList<QChar> letters;
    for (const TNamedDrive &drive : Drives) {
        if (next > u'Z') {
            // Swapping previous back in restores the earlier named drives, so the second reload
            // rebuilds the table as it was.
            added.swap(previous); // out of letters: the old ones stay
            addedScanFiles.swap(previousScanFiles);
            letters.clear();
            break;
        }
        letters.append(QChar(next));
        if (drive.ScanFile) addedScanFiles.push_back(QChar(next));
        added.push_back({QChar(next++), drive.Path, DRIVE_FIXED});
    }
    {
        std::lock_guard g(folderLock);
        folderDrives.swap(added);
        scanFileLetters.swap(addedScanFiles);
    }
    ReloadDriveTable();
    return letters;
}

bool IsFolderDrive(QChar Letter) {
    std::lock_guard g(folderLock);
    return isFolderLetter(Letter.toUpper());
}

QByteArray ScanFileOfDrive(QChar Letter) {
    std::lock_guard g(folderLock);
    const QChar letter = Letter.toUpper();
    if (std::find(scanFileLetters.begin(), scanFileLetters.end(), letter) == scanFileLetters.end()) return {};
    for (const TDriveEntry &d : folderDrives)
        if (d.Letter == letter) return d.Root;
    return {};
}

void AddFolderDrives(std::vector<std::shared_ptr<const DriveRoot>> &Table) {
    std::lock_guard g(folderLock);
    const auto taken = [&](char16_t Letter) {
        return isFolderLetter(QChar(Letter)) ||
               std::any_of(Table.begin(), Table.end(), [&](const auto &d) { return d->Entry.Letter == Letter; });
    };
    // A folder keeps its letter when the system's drives change: a drive
    // that appeared on it since moves to the next free letter, if any.
    for (auto &d : Table) {
        if (!isFolderLetter(d->Entry.Letter)) continue;
        char16_t letter = u'D';
        while (letter <= u'Z' && taken(letter)) ++letter;
        // The table holds pointers to const entries, so the moved drive is a changed copy put in
        // the old one's place.
        auto moved = std::make_shared<DriveRoot>(*d);
        moved->Entry.Letter = QChar(letter);
        d = std::move(moved);
    }
    // A drive that found no free letter ends with the letter one past Z and is dropped here.
    std::erase_if(Table, [](const auto &d) { return d->Entry.Letter.unicode() > u'Z'; });
    for (const TDriveEntry &folder : folderDrives) Table.push_back(MakeDriveRoot(folder));
}

} // namespace platform
