#pragma once
// Writes a scanned tree in ncdu's export format (JSON, major version 1), so
// that ncdu and the tools that read its files can show it.
//
// Sizes on disk (dsize) and hard links (ino, hlnkc, nlink) are read from
// the disk folder by folder while writing; read_error marks the folders the
// scan could not list.
//
// Names are written as their native bytes: bytes that are not valid UTF-8
// go out raw, as ncdu itself writes them, and read back as the same bytes.

#include "DiscElement.h"

#include <FolderLookup.h>

#include <QByteArray>
#include <QIODevice>

class TNcduWriter {
public:
    // ProgramName and Version go into the file's header.
    TNcduWriter(QIODevice &Out, QByteArray ProgramName, QByteArray Version);

    // The whole file: the header, a root folder named RootName (the scanned
    // folder's native path) holding Top, and the closing brackets. False
    // when writing failed (the device's errorString() says why).
    bool Write(const QByteArray &RootName, const TDiscElementList &Top);

    // A JSON string of native name bytes, quotes included, appended to Out.
    static void AppendName(QByteArray &Out, const QByteArray &Native);

private:
    void WriteFolder(const TDiscElementList &Children, const platform::TFolderLookup &Folder);
    void WriteElement(const TDiscElement &Element, const platform::TFolderLookup &Parent);
    void AppendFields(const TDiscElement &Element, const platform::TFolderLookup &Parent);
    void AppendNumber(const char *Field, int64_t Value);
    bool FlushIfFull();

    QIODevice &FOut;
    QByteArray FProgramName, FVersion;
    QByteArray FBuffer;
    QByteArray FNative; // a name's bytes, reused
    bool FFailed = false;
};
