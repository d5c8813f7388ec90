#include "FolderDrives.h"

#include "Drives.h"
#include "NativePath.h"


#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace platform {

namespace {

std::mutex folderLock;
std::vector<TDriveEntry> folderDrives;

// With folderLock held.
bool isFolderLetter(QChar Letter) {
    return std::any_of(folderDrives.begin(), folderDrives.end(), [&](const TDriveEntry &d) { return d.Letter == Letter; });
}

} // namespace

TFolderCheck CheckFolder(const QByteArray &Folder) {
    const int fd = ::open(Folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return TFolderCheck::Missing;
        return errno == ENOTDIR ? TFolderCheck::NotAFolder : TFolderCheck::Unreadable;
    }
    ::close(fd);
    // Listing needs read permission, going into what is listed needs search.
    return ::access(Folder.constData(), R_OK | X_OK) == 0 ? TFolderCheck::Listable : TFolderCheck::Unreadable;
}

QList<QChar> SetFolderDrives(const QList<QByteArray> &Folders) {
    std::vector<TDriveEntry> previous;
    {
        std::lock_guard g(folderLock);
        previous.swap(folderDrives);
    }
    ReloadDriveTable();
    char16_t next = u'A';
    for (const TDriveEntry &d : DriveTable()) next = std::max<char16_t>(next, d.Letter.unicode() + 1);
    std::vector<TDriveEntry> added;
    QList<QChar> letters;
    for (const QByteArray &folder : Folders) {
        if (next > u'Z') {
            added.swap(previous); // out of letters: the old ones stay
            letters.clear();
            break;
        }
        letters.append(QChar(next));
        added.push_back({QChar(next++), folder, DRIVE_FIXED});
    }
    {
        std::lock_guard g(folderLock);
        folderDrives.swap(added);
    }
    ReloadDriveTable();
    return letters;
}

bool IsFolderDrive(QChar Letter) {
    std::lock_guard g(folderLock);
    return isFolderLetter(Letter.toUpper());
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
        auto moved = std::make_shared<DriveRoot>(*d);
        moved->Entry.Letter = QChar(letter);
        d = std::move(moved);
    }
    std::erase_if(Table, [](const auto &d) { return d->Entry.Letter.unicode() > u'Z'; });
    for (const TDriveEntry &folder : folderDrives) {
        auto d = std::make_shared<DriveRoot>();
        d->Entry = folder;
        Table.push_back(std::move(d));
    }
}

} // namespace platform
