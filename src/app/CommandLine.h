#pragma once
// The command line: pelmora [FOLDER|FILE...], --help, --version. It is read
// before any window exists; each folder is checked, each ncdu export file
// read, and each becomes a drive of its own. A refused command line opens
// nothing and changes nothing.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

namespace app {

struct TCommandLine {
    enum TAction { Open, ShowHelp, ShowVersion, Refuse };
    TAction Action = Open;
    // The help or version text, or why the command line was refused; ends
    // with a line break.
    QString Message;
    // The drive letters of the folders and files, in the order given.
    QList<QChar> FolderDrives;
};

// Arguments as the system passed them, the program's own name first.
TCommandLine ReadCommandLine(const QList<QByteArray> &Arguments);

} // namespace app
