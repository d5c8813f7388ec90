#pragma once
// The folder tree of a scanned drive: one element per file or folder. An
// element is a plain node; the walk (TreeWalk.h) lists the disk and builds
// the tree.

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>

namespace scan {

enum TDiskElementType : uint8_t { detDirectory = 0, detFile = 1 };

// What the scan could not do with an element, one bit each.
enum TElementFlag : uint8_t {
    efReadError = 0x01,  // a folder not listed (or only in part), a file not examined
    efErrorBelow = 0x02, // a folder with an element marked efReadError anywhere beneath it
    efNotEntered = 0x04, // a link or another file system's mount point: listed, never entered
};

class TDiscElement;

// An ordered list of elements. A list grown with Add owns its elements:
// destroying it destroys them and their subtrees. A list handed an array by
// the walk (Adopt) borrows it: array and elements belong to the tree's arena.
// Clear only detaches.
class TDiscElementList {
public:
    TDiscElementList() = default;
    ~TDiscElementList();
    TDiscElementList(const TDiscElementList &) = delete;
    TDiscElementList &operator=(const TDiscElementList &) = delete;

    int Count() const { return FCount; }
    TDiscElement *Items(int Index) const { return FItems[Index]; }
    TDiscElement *operator[](int Index) const { return FItems[Index]; }
    TDiscElement *const *begin() const { return FItems; }
    TDiscElement *const *end() const { return FItems + FCount; }

    // Appends an element made with new (Name) TDiscElement(...); the list owns it.
    void Add(TDiscElement *Element);
    // Takes an exact-sized array of arena elements; the arena keeps both.
    void Adopt(TDiscElement **Items, int Count);
    // Removes the entries without destroying them.
    void Clear();

private:
    bool OwnsItems() const { return FCapacity > 0; }
    TDiscElement **FItems = nullptr;
    int32_t FCount = 0;
    int32_t FCapacity = 0; // 0 with entries: an adopted array
};

// One file or folder. The name is stored inline after the node, and a
// folder's counts and child list sit between the two, so a file costs its
// 24-byte node and its name only; the containing folder's path is derived
// from the parent chain instead of being stored.
class TDiscElement {
public:
    // A node in memory (no I/O): counts itself in its parent's counts and,
    // for a file, lets ASize flow into every ancestor. Allocate with
    // new (AName) TDiscElement(...) and Add it to its parent's list (or to a
    // top-level list); ADrive names the drive of a top-level element.
    TDiscElement(TDiscElement *AParent, QChar ADrive, QStringView AName, TDiskElementType ADiskElementType,
                 int64_t ASize = 0);
    ~TDiscElement();
    TDiscElement(const TDiscElement &) = delete;
    TDiscElement &operator=(const TDiscElement &) = delete;

    static void *operator new(size_t Size, QStringView Name);
    static void operator delete(void *Memory);
    static void operator delete(void *Memory, QStringView Name);

    TDiscElement *Parent() const { return FParent; }
    QString ElementName() const;
    QStringView ElementNameView() const { return QStringView(NameData(), FNameLength); }
    TDiskElementType DiskElementType() const { return FDiskElementType; }
    // The containing folder's path with its closing backslash, e.g. "C:\Data\".
    QString ElementPath() const;
    // ElementPath() + ElementName(): the element's own path.
    QString FullPath() const;
    TDiscElementList *SubElements() const { return IsFolder() ? &Folder()->SubElements : nullptr; }
    int SubDirectoryCount() const { return IsFolder() ? Folder()->SubDirectoryCount : 0; }
    int SubFileCount() const { return IsFolder() ? Folder()->SubFileCount : 0; }
    int64_t Size() const { return FSize; }
    uint8_t Flags() const { return FFlags; }
    bool HasFlag(TElementFlag Flag) const { return FFlags & Flag; }
    // A folder's space on disk as the scan counted it, the way du does: the
    // allocated blocks of the folder itself and of everything beneath it, a
    // hard-linked file's once per scan (which of its names carries them
    // depends on the listing order). -1 for a file: the node keeps no room
    // for it; DiskUsage.h looks a file's up on the disk when it is asked for.
    int64_t AllocatedSum() const { return IsFolder() ? Folder()->AllocatedSize : -1; }

    // Adds Value to every ancestor, then stores it here: exact on a new
    // element; writing the negative of the current size takes the element's
    // weight out of all its ancestors. Sums stop at the ends of the range.
    void SetSize(int64_t Value);
    // Adds Delta here and to every ancestor, stopping at the ends of the range.
    void AddSize(int64_t Delta);
    // Before a folder is enumerated again: size and counts to 0, children
    // detached (the tree keeps them alive); its space on disk taken out of
    // its ancestors and its marks cleared, as the walk counts both afresh.
    void ResetForRescan();

private:
    friend class TTreeWalk;
    friend class TNcduReader;
    struct TFolderPart {
        int32_t SubFileCount = 0;
        int32_t SubDirectoryCount = 0;
        TDiscElementList SubElements;
        int64_t AllocatedSize = 0;
    };
    struct TBare {};
    // Fields only: the walk keeps sizes and counts itself.
    TDiscElement(TBare, TDiscElement *AParent, char16_t ADrive, QStringView AName, TDiskElementType ADiskElementType,
                 int64_t ASize);
    // Bytes a node of this kind and name length takes.
    static size_t AllocationSize(TDiskElementType Type, qsizetype NameLength);

    bool IsFolder() const { return FDiskElementType == detDirectory; }
    TFolderPart *Folder() const {
        return reinterpret_cast<TFolderPart *>(const_cast<char *>(reinterpret_cast<const char *>(this + 1)));
    }
    const char16_t *NameData() const {
        return reinterpret_cast<const char16_t *>(reinterpret_cast<const char *>(this + 1) +
                                                  (IsFolder() ? sizeof(TFolderPart) : 0));
    }
    void AppendPath(QString &Out) const;
    // Adds Delta to this folder's space on disk and to every ancestor's.
    void AddAllocated(int64_t Delta);
    // Sets efErrorBelow on each ancestor from its children's marks again,
    // after a folder rescan changed this folder's.
    void RefreshAncestorMarks();

    TDiscElement *FParent;
    int64_t FSize;
    uint16_t FNameLength;
    char16_t FDrive; // the drive letter: the root of the derived path
    TDiskElementType FDiskElementType;
    uint8_t FFlags = 0; // TElementFlag bits, in what was padding
};

} // namespace scan
