#pragma once
// Writes a scanned tree in ncdu's export format (JSON, major version 1), so
// that ncdu and the tools that read its files can show it.
//
// Sizes on disk (dsize) and hard links (ino, hlnkc, nlink) come from what
// the scan saw of each entry; read_error marks the folders it could not list.
//
// Names are written as their native bytes: bytes that are not valid UTF-8
// go out raw, as ncdu itself writes them, and read back as the same bytes.

#include "scan/DiscElement.h"

#include <QByteArray>
#include <QIODevice>
#include <functional>

namespace scan {

// What the disk said of one entry when it was listed.
struct TEntryFacts {
    int64_t AllocatedSize = 0; // its blocks, as du counts them
    uint64_t FileIndex = 0;    // with the volume, what tells a hard link's names apart
    uint32_t NumberOfLinks = 1;
    bool NotRegular = false;      // a link, device, pipe or socket
    bool OtherFileSystem = false; // a mount point the scan did not enter
};

class TNcduWriter {
public:
    // What is known of an element beyond the tree: its space on disk and
    // hard-link identity; false when nothing is.
    using TFactsOf = std::function<bool(const TDiscElement &Element, TEntryFacts &Facts)>;

    // ProgramName and Version go into the file's header; FactsOf (may be
    // empty) gives the dsize and hard-link fields.
    TNcduWriter(QIODevice &Out, QByteArray ProgramName, QByteArray Version, TFactsOf FactsOf = {});

    // The whole file: the header, a root folder named RootName (the scanned
    // folder's native path) holding Top, and the closing brackets. False
    // when writing failed (the device's errorString() says why).
    bool Write(const QByteArray &RootName, const TDiscElementList &Top);

    // A JSON string of native name bytes, quotes included, appended to Out.
    static void AppendName(QByteArray &Out, const QByteArray &Native);

private:
    void WriteFolder(const TDiscElementList &Children);
    void WriteElement(const TDiscElement &Element);
    void AppendFields(const TDiscElement &Element);
    void AppendNumber(const char *Field, int64_t Value);
    bool FlushIfFull();

    QIODevice &FOut;
    QByteArray FProgramName, FVersion;
    TFactsOf FFactsOf;
    QByteArray FBuffer;
    QByteArray FNative; // a name's bytes, reused
    bool FFailed = false;
};

} // namespace scan
