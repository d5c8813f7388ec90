#pragma once
// The command line: pelmora [FOLDER...], --help, --version. It is read
// before any window exists; each folder is checked and becomes a drive of
// its own. A refused command line opens nothing and changes nothing.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

struct TCommandLine {
    enum TAction { Open, ShowHelp, ShowVersion, Refuse };
    TAction Action = Open;
    // The help or version text, or why the command line was refused; ends
    // with a line break.
    QString Message;
    // The folders' drive letters, in the order the folders were given.
    QList<QChar> FolderDrives;
};

// Arguments as the system passed them, the program's own name first.
TCommandLine ReadCommandLine(const QList<QByteArray> &Arguments);
