/*
 * Gives drives read from a scan file their caption and the message shown when a command that needs
 * a disk meets one; the file's name comes from platform::ScanFileOfDrive for the drive's letter.
 */
#include "app/ImportedDrive.h"

#include "app/MessageBox.h"

#include "platform/FolderDrives.h"

#include <QFile>
#include <QFileInfo>

using namespace scan;

namespace app {

namespace {

QString scanFileName(const TDisc &Disc) { return QFile::decodeName(platform::ScanFileOfDrive(Disc.Disc())); }

} // namespace

QString DriveCaption(const TDisc &Disc) {
    if (Disc.Imported()) return QFileInfo(scanFileName(Disc)).fileName();
    return QStringLiteral("Local Disc ") + Disc.Disc() + QStringLiteral(":\\");
}

// Returns true once the message is shown, so a caller can return at once; each carriage return
// becomes a line break in ShowMessage.
bool ExplainImportedScan(QWidget *Owner, const TDisc &Disc, const QString &Command) {
    if (!Disc.Imported()) return false;
    ShowMessage(Owner, QStringLiteral("Drive %1: is an imported scan, read from\r%2\rIts files are not on this "
                                      "computer's disks: there is nothing to %3. Rescan of the whole drive reads "
                                      "the file again.")
                           .arg(Disc.Disc())
                           .arg(scanFileName(Disc), Command));
    return true;
}

void ReportImportError(QWidget *Owner, const TDisc &Disc) {
    // Shows nothing when the drive has no error text.
    if (!Disc.ImportError().isEmpty())
        ShowMessage(Owner, QStringLiteral("The scan cannot be shown:\r") + Disc.ImportError());
}

} // namespace app
