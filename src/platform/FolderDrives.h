#pragma once
// Folders and ncdu export files the user opens by name (on the command
// line), each a drive of its own. They take the next free letters after the
// drives of the system (or of PELMORA_DRIVES) and stay in the table when it
// is read again. A folder's drive stands for the folder alone, not for the
// file system it lives on; an export file's drive is never listed: its tree
// is read from the file.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <memory>
#include <vector>

namespace platform {

enum class TFolderCheck { Listable, Missing, NotAFolder, Unreadable };

// Whether Folder (a local path) is a folder that can be opened and listed.
TFolderCheck CheckFolder(const QByteArray &Folder);

// Path as an absolute local path, its "." and empty components dropped;
// ".." is left for the file system to resolve, where links decide where it
// leads.
QByteArray AbsoluteLocalPath(const QByteArray &Path);

// A path opened by name: a folder, or an export file read as a drive.
struct TNamedDrive {
    QByteArray Path; // absolute
    bool ScanFile = false;
};

// Replaces the named drives with Drives, in their order, and returns their
// letters; nothing changes and the list is empty when the letters after the
// system's drives run out before the paths do.
QList<QChar> SetNamedDrives(const QList<TNamedDrive> &Drives);
// The same for folders alone.
QList<QChar> SetFolderDrives(const QList<QByteArray> &Folders);

// True for a letter given by SetNamedDrives or SetFolderDrives.
bool IsFolderDrive(QChar Letter);
// The export file behind a letter; empty for any other drive.
QByteArray ScanFileOfDrive(QChar Letter);

// Internal to the platform layer: the drive table adds the folder drives
// with this after reading the system's drives.
struct DriveRoot;
void AddFolderDrives(std::vector<std::shared_ptr<const DriveRoot>> &Table);

} // namespace platform
