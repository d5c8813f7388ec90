#include "scan/NcduWriter.h"

#include "platform/FileSystem.h"
#include "platform/Names.h"

#include <QDateTime>

#include <algorithm>
#include <charconv>

namespace scan {

namespace {

constexpr qsizetype flushAt = 1 << 20;

} // namespace

TNcduWriter::TNcduWriter(QIODevice &Out, QByteArray ProgramName, QByteArray Version, TFactsOf FactsOf)
    : FOut(Out), FProgramName(std::move(ProgramName)), FVersion(std::move(Version)), FFactsOf(std::move(FactsOf)) {
    FBuffer.reserve(flushAt + 4096);
}

void TNcduWriter::AppendName(QByteArray &Out, const QByteArray &Native) {
    static constexpr char hex[] = "0123456789abcdef";
    Out.append('"');
    const auto plain = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b != 0x7f && b != '"' && b != '\\';
    };
    // Most names need no escape: they go out in one piece.
    if (std::all_of(Native.begin(), Native.end(), plain)) {
        Out.append(Native).append('"');
        return;
    }
    for (const char c : Native) {
        const auto b = static_cast<unsigned char>(c);
        switch (b) {
        case '"': Out.append("\\\""); break;
        case '\\': Out.append("\\\\"); break;
        case '\n': Out.append("\\n"); break;
        case '\r': Out.append("\\r"); break;
        case '\t': Out.append("\\t"); break;
        default:
            // Other control bytes as \u00XX; every other byte, valid UTF-8
            // or not, goes out as it is.
            if (b < 0x20 || b == 0x7f)
                Out.append("\\u00").append(hex[b >> 4]).append(hex[b & 15]);
            else
                Out.append(c);
        }
    }
    Out.append('"');
}

bool TNcduWriter::Write(const QByteArray &RootName, const TDiscElementList &Top) {
    FBuffer.append("[1,2,{\"progname\":");
    AppendName(FBuffer, FProgramName);
    FBuffer.append(",\"progver\":");
    AppendName(FBuffer, FVersion);
    FBuffer.append(",\"timestamp\":")
        .append(QByteArray::number(QDateTime::currentSecsSinceEpoch()))
        .append("},\n[{\"name\":");
    AppendName(FBuffer, RootName);
    // The root folder is no element: the disk is asked for its own blocks.
    const int64_t own = FFactsOf && Top.Count() > 0 ? platform::GetCompressedFileSize(Top[0]->ElementPath()) : -1;
    if (own >= 0) AppendNumber(",\"dsize\":", own);
    FBuffer.append('}');
    WriteFolder(Top);
    FBuffer.append("]]\n"); // the root folder, then the file
    if (!FFailed && FOut.write(FBuffer) != FBuffer.size()) FFailed = true;
    FBuffer.clear();
    return !FFailed;
}

void TNcduWriter::WriteFolder(const TDiscElementList &Children) {
    for (const TDiscElement *child : Children) {
        FBuffer.append(",\n");
        WriteElement(*child);
        if (!FlushIfFull()) return;
    }
}

void TNcduWriter::WriteElement(const TDiscElement &Element) {
    if (Element.DiskElementType() != detDirectory) {
        AppendFields(Element);
        return;
    }
    FBuffer.append('[');
    AppendFields(Element);
    WriteFolder(*Element.SubElements());
    FBuffer.append(']');
}

// Every field of one entry: the logical size from the tree; the space on
// disk and what tells a hard link's names apart (ncdu counts a hard-linked
// file's blocks once by its inode); read_error on a folder the scan could
// not list; notreg and excluded as ncdu marks links, special files and
// other file systems' mount points.
void TNcduWriter::AppendFields(const TDiscElement &Element) {
    FNative.resize(0);
    platform::AppendStringAsNative(FNative, Element.ElementNameView());
    FBuffer.append("{\"name\":");
    AppendName(FBuffer, FNative);
    const bool file = Element.DiskElementType() == detFile;
    if (file && Element.Size() != 0) AppendNumber(",\"asize\":", Element.Size());
    TEntryFacts facts;
    if (FFactsOf && FFactsOf(Element, facts)) {
        AppendNumber(",\"dsize\":", facts.AllocatedSize);
        if (file && facts.NumberOfLinks > 1) {
            AppendNumber(",\"ino\":", int64_t(facts.FileIndex));
            FBuffer.append(",\"hlnkc\":true");
            AppendNumber(",\"nlink\":", facts.NumberOfLinks);
        }
        if (facts.NotRegular) FBuffer.append(",\"notreg\":true");
        if (facts.OtherFileSystem) FBuffer.append(",\"excluded\":\"otherfs\"");
    }
    if (!file && Element.HasFlag(efReadError)) FBuffer.append(",\"read_error\":true");
    FBuffer.append('}');
}

void TNcduWriter::AppendNumber(const char *Field, int64_t Value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, Value).ptr;
    FBuffer.append(Field).append(digits, end - digits);
}

bool TNcduWriter::FlushIfFull() {
    if (FFailed) return false;
    if (FBuffer.size() < flushAt) return true;
    FFailed = FOut.write(FBuffer) != FBuffer.size();
    FBuffer.resize(0);
    return !FFailed;
}

} // namespace scan
