#pragma once
// A drive read from an ncdu export file: nothing of it is on this computer's
// disks, so the commands that would touch a disk explain that instead, and
// its caption names the file.

#include "scan/Disc.h"

#include <QString>

class QWidget;

namespace app {

// The drive view's caption: the file's name for an imported drive, else
// the drive's own name.
QString DriveCaption(const scan::TDisc &Disc);

// For an imported drive, tells the user that Command (what the user asked
// for, e.g. "open") cannot act on it, and returns true; false for any other.
bool ExplainImportedScan(QWidget *Owner, const scan::TDisc &Disc, const QString &Command);

// Shows why the drive's file could not be read, when it could not.
void ReportImportError(QWidget *Owner, const scan::TDisc &Disc);

} // namespace app
