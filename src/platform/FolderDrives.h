#pragma once
// Folders the user opens by name (on the command line), each a drive of its
// own. They take the next free letters after the drives of the system (or
// of PELMORA_DRIVES) and stay in the table when it is read again. Such a
// drive stands for the folder alone, not for the file system it lives on.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <memory>
#include <vector>

namespace platform {

enum class TFolderCheck { Listable, Missing, NotAFolder, Unreadable };

// Whether Folder (a local path) is a folder that can be opened and listed.
TFolderCheck CheckFolder(const QByteArray &Folder);

// Replaces the folder drives with Folders (absolute local paths), in their
// order, and returns their letters; nothing changes and the list is empty
// when the letters after the system's drives run out before the folders do.
QList<QChar> SetFolderDrives(const QList<QByteArray> &Folders);

// True for a letter given by SetFolderDrives.
bool IsFolderDrive(QChar Letter);

// Internal to the platform layer: the drive table adds the folder drives
// with this after reading the system's drives.
struct DriveRoot;
void AddFolderDrives(std::vector<std::shared_ptr<const DriveRoot>> &Table);

} // namespace platform
