/*
 * Implements the element node and its list. Each node is one malloc'd block holding the fixed
 * fields, then for a folder the counts, child list and allocated-space sum, then the name's UTF-16
 * units. A list either owns nodes added with Add and deletes them, or borrows an arena array
 * handed to Adopt; a capacity of 0 tells the two apart. Sizes and allocated sums travel up the
 * parent chain with saturating addition, and paths are rebuilt on demand by walking parents back
 * to the drive root.
 */
#include "scan/DiscElement.h"

#include "scan/SaturatingSize.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace scan {

// Millions of these are alive at once: the marks live in what was padding.
static_assert(sizeof(TDiscElement) == 24);

// An adopted list has capacity 0, so its array and elements are left to the arena. An owned one
// deletes each element, and a folder's destructor destroys its own list, so the whole subtree
// goes.
TDiscElementList::~TDiscElementList() {
    if (!OwnsItems()) return;
    for (int i = 0; i < FCount; ++i) delete FItems[i];
    std::free(FItems);
}

void TDiscElementList::Add(TDiscElement *Element) {
    Q_ASSERT(OwnsItems() || FCount == 0); // arena elements never mix with owned ones
    if (FCount == FCapacity) {
        // Capacity doubles from a floor of 4 (0, 4, 8, 16, …), so n Adds copy O(n) pointers in
        // all.
        const int capacity = std::max(4, FCapacity * 2);
        void *grown = std::realloc(FItems, size_t(capacity) * sizeof(TDiscElement *));
        // realloc leaves the old array untouched when it fails, so the list is unchanged when
        // bad_alloc leaves here.
        if (!grown) throw std::bad_alloc();
        FItems = static_cast<TDiscElement **>(grown);
        FCapacity = capacity;
    }
    FItems[FCount++] = Element;
}

void TDiscElementList::Adopt(TDiscElement **Items, int Count) {
    // Clear frees an owned array but not its elements, and leaves FCapacity at 0, which is what
    // marks the new array as borrowed.
    Clear();
    FItems = Items;
    FCount = Count;
}

void TDiscElementList::Clear() {
    if (OwnsItems()) std::free(FItems);
    FItems = nullptr;
    FCount = FCapacity = 0;
}

size_t TDiscElement::AllocationSize(TDiskElementType Type, qsizetype NameLength) {
    return sizeof(TDiscElement) + (Type == detDirectory ? sizeof(TFolderPart) : 0) +
           size_t(NameLength) * sizeof(char16_t);
}

void *TDiscElement::operator new(size_t, QStringView Name) {
    // Room for either kind: the constructor decides which part it uses.
    void *memory = std::malloc(AllocationSize(detDirectory, Name.size()));
    if (!memory) throw std::bad_alloc();
    return memory;
}

void TDiscElement::operator delete(void *Memory) { std::free(Memory); }

// The language calls this form when a constructor throws after new (Name), so the block is freed
// in that case too.
void TDiscElement::operator delete(void *Memory, QStringView) { std::free(Memory); }

TDiscElement::TDiscElement(TBare, TDiscElement *AParent, char16_t ADrive, QStringView AName,
                           TDiskElementType ADiskElementType, int64_t ASize)
    : FParent(AParent), FSize(ASize), FNameLength(uint16_t(AName.size())), FDrive(ADrive),
      FDiskElementType(ADiskElementType) {
    Q_ASSERT(AName.size() <= 0xFFFF); // a name is at most 255 bytes here
    // The folder part must be constructed before the name is copied, because NameData places a
    // folder's name after it.
    if (IsFolder()) new (Folder()) TFolderPart;
    std::memcpy(const_cast<char16_t *>(NameData()), AName.utf16(), size_t(FNameLength) * sizeof(char16_t));
}

TDiscElement::TDiscElement(TDiscElement *AParent, QChar ADrive, QStringView AName, TDiskElementType ADiskElementType,
                           int64_t ASize)
    : TDiscElement(TBare{}, AParent, AParent ? AParent->FDrive : ADrive.unicode(), AName, ADiskElementType, 0) {
    if (IsFolder()) {
        if (FParent) ++FParent->Folder()->SubDirectoryCount;
    } else {
        if (FParent) ++FParent->Folder()->SubFileCount;
        SetSize(ASize);
    }
}

TDiscElement::~TDiscElement() {
    // The name is plain char16_t and needs no destruction; only the folder part's list does.
    if (IsFolder()) Folder()->~TFolderPart();
}

QString TDiscElement::ElementName() const { return ElementNameView().toString(); }

// Recurses to the root first. For x.txt in folder Data at the top of C: Data appends "C:\", then
// x.txt appends "Data\", giving "C:\Data\"; FullPath then adds "x.txt".
void TDiscElement::AppendPath(QString &Out) const {
    if (FParent) {
        FParent->AppendPath(Out);
        Out.append(FParent->ElementNameView()).append(u'\\');
    } else {
        Out.append(QChar(FDrive)).append(u":\\");
    }
}

QString TDiscElement::ElementPath() const {
    QString path;
    AppendPath(path);
    return path;
}

QString TDiscElement::FullPath() const {
    QString path;
    AppendPath(path);
    return path.append(ElementNameView());
}

void TDiscElement::SetSize(int64_t Value) {
    if (FParent) FParent->AddSize(Value);
    FSize = Value;
}

void TDiscElement::AddSize(int64_t Delta) {
    for (TDiscElement *e = this; e; e = e->FParent) e->FSize = SaturatingAdd(e->FSize, Delta);
}

void TDiscElement::ResetForRescan() {
    FSize = 0;
    if (!IsFolder()) return;
    Folder()->SubFileCount = Folder()->SubDirectoryCount = 0;
    Folder()->SubElements.Clear();
    // Subtracting the folder's own sum from its chain brings the folder to 0, and each ancestor
    // loses the same amount.
    AddAllocated(-Folder()->AllocatedSize);
    FFlags &= ~(efReadError | efErrorBelow);
}

// This must be a folder: every element on the parent chain is then a folder too, so Folder() is
// valid at each step.
void TDiscElement::AddAllocated(int64_t Delta) {
    for (TDiscElement *e = this; e; e = e->FParent) {
        int64_t &sum = e->Folder()->AllocatedSize;
        sum = SaturatingAdd(sum, Delta);
    }
}

void TDiscElement::RefreshAncestorMarks() {
    for (TDiscElement *folder = FParent; folder; folder = folder->FParent) {
        // Recomputed from all the children rather than only set, so a cleared mark below can also
        // clear the mark above. A change at one level can change every level, hence the walk to
        // the root.
        const bool below = std::any_of(folder->Folder()->SubElements.begin(), folder->Folder()->SubElements.end(),
                                       [](const TDiscElement *c) { return c->FFlags & (efReadError | efErrorBelow); });
        folder->FFlags = uint8_t(below ? folder->FFlags | efErrorBelow : folder->FFlags & ~efErrorBelow);
    }
}

} // namespace scan
