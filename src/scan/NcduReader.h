#pragma once
// Reads a file in ncdu's export format (JSON, major version 1) into a
// drive's tree, for showing a scan made elsewhere.
//
// The tree follows the scan's own rules, so that a file exported from a
// tree totals what a scan of that tree counts: folders weigh nothing, each
// file its apparent size, special files and links nothing; an entry left
// out as another file system's mount point is an empty folder.

#include "scan/DiscTree.h"

#include <QByteArray>
#include <QChar>
#include <QIODevice>
#include <QString>
#include <memory>

namespace scan {

struct TNcduImport {
    std::shared_ptr<TDiscTree> Tree; // null when the file was refused
    QString Error;                   // why, when it was
};

// Folders nested deeper than this are refused: no real tree comes near it.
constexpr int NcduMaxDepth = 4096;

// The elements' paths start at Drive.
TNcduImport ReadNcduExport(QIODevice &In, QChar Drive);
// Error is "FILE: what is wrong".
TNcduImport ReadNcduFile(const QByteArray &FileName, QChar Drive);

// The tree's paths start at Drive from now on.
void SetNcduTreeDrive(TDiscTree &Tree, QChar Drive);

} // namespace scan
