#pragma once
// Small files of the program's own, read by their local path.

#include <QByteArray>
#include <QString>

namespace platform {

// Reads the regular file at LocalPath (links followed) when it holds at most
// Limit bytes. False, with Content empty, for anything else: no such file, a
// device, a FIFO (never waited on), a folder, or a larger file.
bool ReadSmallRegularFile(const QString &LocalPath, qint64 Limit, QByteArray &Content);

} // namespace platform
