#pragma once
// Between Windows-form paths and the local paths behind them: for handing a
// target to a local program, and for naming a local file to the program.

#include <QByteArray>
#include <QString>

namespace platform {

// The local path behind a Windows-form path ("C:\" gives the drive's
// folder). False, with the error left for GetLastError, when no drive holds
// it or a name holds what no local name can.
bool LocalPathOf(const QString &WinPath, QByteArray &LocalPath);
// The Windows-form path of an existing local file or folder, through the
// drive whose folder holds it on the same file system (the closest one);
// empty when no drive does.
QString WindowsPathOf(const QByteArray &LocalPath);
// The running program's executable, Windows-form: on the drive that holds
// it, or, when none does, on the program's own drive "@:\" that no listing
// of drives shows.
QString GetModuleFileName();

} // namespace platform
