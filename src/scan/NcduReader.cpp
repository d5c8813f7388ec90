/*
 * Parses an ncdu export as it streams in. Read checks the header and then walks the nested arrays,
 * using FOpen as a stack of open folders and FPending as the gathered children of all of them.
 * ReadInfo fills in one entry's fields. AddEntry places the entry in the arena and opens it when
 * it is a folder. CloseFolder hands a folder its children and adds its size to the folder above.
 * Any TJsonError or bad_alloc becomes a TNcduImport with the tree null and Error set.
 */
#include "scan/NcduReader.h"

#include "scan/JsonReader.h"
#include "scan/SaturatingSize.h"

#include "platform/Names.h"

#include <QFile>

#include <cstring>
#include <vector>

namespace scan {

// Builds the tree as the file streams past, each folder's children gathered
// until its closing bracket and then moved into the arena, as the walk does.
class TNcduReader {
public:
    TNcduReader(QIODevice &In, QChar Drive)
        : FJson(In), FTree(std::make_shared<TDiscTree>()), FDrive(Drive.unicode()) {}
    std::shared_ptr<TDiscTree> Read();
    // Only the top-level elements take the new drive; elements below them keep their FDrive.
    static void SetDrive(TDiscTree &Tree, char16_t Drive) {
        for (TDiscElement *e : Tree.Top) e->FDrive = Drive;
    }

private:
    // One entry's fields. The object is reused for every entry, and ReadInfo hands Name back so
    // that its buffer is kept.
    struct TInfo {
        QByteArray Name;
        int64_t ApparentSize = 0;
        bool NotRegular = false;
        bool HasName = false;
        QByteArray Excluded;
    };
    // A folder still open. Files and Folders count its direct children, and Size sums every file
    // beneath it.
    struct TFolder {
        TDiscElement *Element; // null for the root
        size_t FirstChild;     // its children's start in FPending
        int64_t Size = 0;
        int Files = 0, Folders = 0;
    };
    void ReadInfo(TInfo &Info);
    void AddEntry(const TInfo &Info, TDiskElementType Type);
    void CloseFolder();

    TJsonReader FJson;
    std::shared_ptr<TDiscTree> FTree;
    char16_t FDrive;
    // Innermost last; the root is at the bottom until the final closing bracket.
    std::vector<TFolder> FOpen;
    // Each open folder's children form one run, starting at its FirstChild and running to the next
    // open folder's start or the end.
    std::vector<TDiscElement *> FPending;
    QByteArray FKey;
    QString FName;
};

std::shared_ptr<TDiscTree> TNcduReader::Read() {
    // Peek returns 0 at the end of input, so an empty file gets this message too.
    if (FJson.Peek() != '[') throw TJsonError{QStringLiteral("not an ncdu export (it does not start with '[')")};
    FJson.Expect('[');
    // A header that is not a number is reported as a wrong format instead of as a bad integer.
    const char first = FJson.Peek();
    if (first != '-' && (first < '0' || first > '9'))
        throw TJsonError{QStringLiteral("not an ncdu export (no format version)")};
    const int64_t major = FJson.ReadInteger();
    if (major != 1) throw TJsonError{QStringLiteral("format version %1, and only version 1 can be read").arg(major)};
    FJson.Expect(',');
    FJson.ReadInteger(); // the minor version adds only fields
    FJson.Expect(',');
    FJson.SkipValue(); // who wrote it, and when
    FJson.Expect(',');

    TInfo info;
    FJson.Expect('[');
    // Only the root's fields are read and dropped; none of them reach the tree.
    ReadInfo(info); // the scanned folder itself: its children are the drive's top level
    FOpen.push_back({nullptr, 0});
    while (!FOpen.empty()) {
        // A closing bracket ends the innermost folder. The last one ends the root and empties
        // FOpen. For example, in [1,2,{},[{"name":"/"},{"name":"a"}]] the file a is added under
        // the root, and the first ']' closes the root.
        if (FJson.Take(']')) {
            CloseFolder();
            continue;
        }
        FJson.Expect(',');
        if (FJson.Take('[')) {
            // FOpen includes the root, so this limit counts the root as one level.
            if (int(FOpen.size()) >= NcduMaxDepth)
                FJson.Fail(QStringLiteral("folders nested more than %1 deep, which no real tree is").arg(NcduMaxDepth));
            ReadInfo(info);
            AddEntry(info, detDirectory);
        } else {
            ReadInfo(info);
            // Another file system's mount point (or a firm link) is a folder not entered.
            const bool folder = info.Excluded == "otherfs" || info.Excluded == "kernfs" || info.Excluded == "frmlnk";
            AddEntry(info, folder ? detDirectory : detFile);
            // An excluded mount point is opened and closed at once, which makes it an empty folder
            // of size 0.
            if (folder) CloseFolder();
        }
    }
    FJson.Expect(']');
    if (FJson.Peek() != 0) FJson.Fail(QStringLiteral("more text after the tree"));
    return std::move(FTree);
}

void TNcduReader::ReadInfo(TInfo &Info) {
    // Every field is reset, and Excluded is cleared too, so a flag from one entry never carries
    // over to the next.
    Info = TInfo{std::move(Info.Name), 0, false, false, {}};
    FJson.Expect('{');
    if (FJson.Take('}')) FJson.Fail(QStringLiteral("an entry without a name"));
    do {
        FJson.ReadString(FKey);
        FJson.Expect(':');
        if (FKey == "name") {
            FJson.ReadString(Info.Name);
            Info.HasName = true;
        } else if (FKey == "asize") {
            // A negative asize counts as 0.
            Info.ApparentSize = std::max<int64_t>(0, FJson.ReadInteger());
        } else if (FKey == "notreg") {
            Info.NotRegular = FJson.ReadBoolean();
        } else if (FKey == "excluded") {
            FJson.ReadString(Info.Excluded);
        } else {
            FJson.SkipValue();
        }
    } while (FJson.Take(','));
    FJson.Expect('}');
    if (!Info.HasName || Info.Name.isEmpty()) FJson.Fail(QStringLiteral("an entry without a name"));
}

void TNcduReader::AddEntry(const TInfo &Info, TDiskElementType Type) {
    FName.resize(0);
    platform::AppendNativeName(FName, Info.Name.constData(), size_t(Info.Name.size()));
    // The limit is on the converted name's UTF-16 length, while the message gives the source
    // name's byte count.
    if (FName.size() > 0xFFFF) FJson.Fail(QStringLiteral("a name of %1 bytes").arg(Info.Name.size()));
    TFolder &parent = FOpen.back();
    // Only regular files weigh anything. For example, asize 5 with notreg true gives 0, and so
    // does any folder.
    const int64_t size = Type == detFile && !Info.NotRegular ? Info.ApparentSize : 0;
    void *memory = FTree->Arena.Allocate(TDiscElement::AllocationSize(Type, FName.size()));
    auto *element = ::new (memory) TDiscElement(TDiscElement::TBare{}, parent.Element, FDrive, FName, Type, size);
    FPending.push_back(element);
    if (Type == detFile) {
        ++parent.Files;
        parent.Size = SaturatingAdd(parent.Size, size);
    } else {
        ++parent.Folders;
        // The folder's children start after everything pending so far.
        FOpen.push_back({element, FPending.size()});
    }
}

// The folder's children move into an exact-sized arena array in one step.
void TNcduReader::CloseFolder() {
    // The folder is copied before pop_back, which would leave a reference dangling.
    const TFolder folder = FOpen.back();
    FOpen.pop_back();
    // For example, with FirstChild 3 and 7 pending, the folder has 4 children, at positions 3 to
    // 6.
    const int count = int(FPending.size() - folder.FirstChild);
    TDiscElement **children = nullptr;
    if (count > 0) {
        children = static_cast<TDiscElement **>(FTree->Arena.Allocate(size_t(count) * sizeof(TDiscElement *)));
        std::memcpy(children, FPending.data() + folder.FirstChild, size_t(count) * sizeof(TDiscElement *));
    }
    // Dropping the folder's run lets the parent's run carry on from the folder itself.
    FPending.resize(folder.FirstChild);
    if (!folder.Element) {
        FTree->Top.Adopt(children, count);
        return;
    }
    folder.Element->SubElements()->Adopt(children, count);
    folder.Element->Folder()->SubFileCount = folder.Files;
    folder.Element->Folder()->SubDirectoryCount = folder.Folders;
    folder.Element->FSize = folder.Size;
    // The root stays beneath every other open folder, so FOpen is never empty here.
    FOpen.back().Size = SaturatingAdd(FOpen.back().Size, folder.Size);
}

TNcduImport ReadNcduExport(QIODevice &In, QChar Drive) {
    try {
        return {TNcduReader(In, Drive).Read(), {}};
    } catch (const TJsonError &e) {
        return {nullptr, e.What};
    } catch (const std::bad_alloc &) {
        return {nullptr, QStringLiteral("too large to hold in memory")};
    }
}

TNcduImport ReadNcduFile(const QByteArray &FileName, QChar Drive) {
    QFile file(QFile::decodeName(FileName));
    TNcduImport result;
    if (!file.open(QIODevice::ReadOnly))
        result.Error = QStringLiteral("cannot be opened: %1").arg(file.errorString());
    else
        result = ReadNcduExport(file, Drive);
    // The file name is prefixed to any error, including one from the open.
    if (!result.Error.isEmpty()) result.Error = QFile::decodeName(FileName) + QStringLiteral(": ") + result.Error;
    return result;
}

void SetNcduTreeDrive(TDiscTree &Tree, QChar Drive) { TNcduReader::SetDrive(Tree, Drive.unicode()); }

} // namespace scan
