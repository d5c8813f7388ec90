#pragma once
// The folder tree of a scanned drive: one element per file or folder.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <new>

enum TDiskElementType : uint8_t { detDirectory = 0, detFile = 1 };

class TDiscElement;

// An ordered list of elements that owns them: destroying the list destroys
// every element still in it and their subtrees. Clear only detaches.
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

    void Add(TDiscElement *Element);
    void AddRange(TDiscElement *const *Elements, int Count);
    // Removes the entries without destroying them.
    void Clear();

private:
    void Reserve(int Capacity);
    TDiscElement **FItems = nullptr;
    int32_t FCount = 0;
    int32_t FCapacity = 0;
};

// One file or folder. The name is stored inline after the element, so an
// element costs one allocation; the containing folder's path is derived
// from the parent chain instead of being stored.
class TDiscElement {
public:
    // Builds the element and, for a folder, its whole subtree (the folder is
    // enumerated in the calling thread, feeding slot ADiscIndex's progress).
    // Allocate with new (AName) TDiscElement(...).
    TDiscElement(int ADiscIndex, TDiscElement *AParent, const QString &Directory, QStringView AName,
                 TDiskElementType ADiskElementType, int64_t ASize);
    ~TDiscElement();
    TDiscElement(const TDiscElement &) = delete;
    TDiscElement &operator=(const TDiscElement &) = delete;

    static void *operator new(size_t Size, QStringView Name);
    static void operator delete(void *Memory);
    static void operator delete(void *Memory, QStringView Name);

    TDiscElement *Parent() const { return FParent; }
    QString ElementName() const;
    QStringView ElementNameView() const;
    TDiskElementType DiskElementType() const { return FDiskElementType; }
    // The containing folder's path with its closing backslash, e.g. "C:\Data\".
    QString ElementPath() const;
    // ElementPath() + ElementName(): the element's own path.
    QString FullPath() const;
    TDiscElementList *SubElements() const { return FSubElements; }
    int SubDirectoryCount() const { return FSubDirectoryCount; }
    int SubFileCount() const { return FSubFileCount; }
    int64_t Size() const { return FSize; }

    // Adds Value to every ancestor, then stores it here: exact on a new
    // element; writing the negative of the current size takes the element's
    // weight out of all its ancestors.
    void SetSize(int64_t Value);
    // Adds Delta here and to every ancestor.
    void AddSize(int64_t Delta);
    // Before a folder is enumerated again: size and counts to 0, children
    // detached (the caller keeps them alive).
    void ResetForRescan();

private:
    const char16_t *NameData() const { return reinterpret_cast<const char16_t *>(this + 1); }
    void AppendPath(QString &Out) const;

    TDiscElement *FParent;
    TDiscElementList *FSubElements = nullptr;
    int64_t FSize = 0;
    int32_t FSubFileCount = 0;
    int32_t FSubDirectoryCount = 0;
    int32_t FNameLength;
    char16_t FDrive; // the drive letter: the root of the derived path
    TDiskElementType FDiskElementType;
};

// Enumerates Directory (with its closing backslash) and appends one new
// element per entry to List, building folders' subtrees as it goes.
void FillElementList(int DiscIndex, TDiscElement *AParent, const QString &Directory, TDiscElementList &List);
