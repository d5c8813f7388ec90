#include "DiscElement.h"

#include "ScanState.h"

#include <FileSystem.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace platform;

TDiscElementList::~TDiscElementList() {
    for (int i = 0; i < FCount; ++i) delete FItems[i];
    std::free(FItems);
}

void TDiscElementList::Reserve(int Capacity) {
    if (Capacity <= FCapacity) return;
    void *grown = std::realloc(FItems, size_t(Capacity) * sizeof(TDiscElement *));
    if (!grown) throw std::bad_alloc();
    FItems = static_cast<TDiscElement **>(grown);
    FCapacity = Capacity;
}

void TDiscElementList::Add(TDiscElement *Element) {
    if (FCount == FCapacity) Reserve(std::max(4, FCapacity * 2));
    FItems[FCount++] = Element;
}

void TDiscElementList::AddRange(TDiscElement *const *Elements, int Count) {
    if (Count <= 0) return;
    Reserve(FCount + Count); // exact: a scanned folder's list never grows again
    std::memcpy(FItems + FCount, Elements, size_t(Count) * sizeof(TDiscElement *));
    FCount += Count;
}

void TDiscElementList::Clear() {
    std::free(FItems);
    FItems = nullptr;
    FCount = FCapacity = 0;
}

void *TDiscElement::operator new(size_t Size, QStringView Name) {
    void *memory = std::malloc(Size + size_t(Name.size()) * sizeof(char16_t));
    if (!memory) throw std::bad_alloc();
    return memory;
}

void TDiscElement::operator delete(void *Memory) { std::free(Memory); }

void TDiscElement::operator delete(void *Memory, QStringView) { std::free(Memory); }

TDiscElement::TDiscElement(int ADiscIndex, TDiscElement *AParent, const QString &Directory, QStringView AName,
                           TDiskElementType ADiskElementType, int64_t ASize)
    : FParent(AParent), FNameLength(int32_t(AName.size())),
      FDrive(Directory.isEmpty() ? u'\0' : Directory.at(0).unicode()), FDiskElementType(ADiskElementType) {
    std::memcpy(const_cast<char16_t *>(NameData()), AName.utf16(), size_t(FNameLength) * sizeof(char16_t));
    if (FDiskElementType == detDirectory) {
        if (FParent) ++FParent->FSubDirectoryCount;
        FSubElements = new TDiscElementList;
        QString inside = Directory;
        inside.reserve(Directory.size() + AName.size() + 1);
        inside.append(AName).append(u'\\');
        FillElementList(ADiscIndex, this, inside, *FSubElements);
    } else {
        if (FParent) ++FParent->FSubFileCount;
        SetSize(ASize);
    }
}

TDiscElement::~TDiscElement() { delete FSubElements; }

QStringView TDiscElement::ElementNameView() const { return QStringView(NameData(), FNameLength); }

QString TDiscElement::ElementName() const { return ElementNameView().toString(); }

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
    for (TDiscElement *e = this; e; e = e->FParent) e->FSize += Delta;
}

void TDiscElement::ResetForRescan() {
    FSize = 0;
    FSubFileCount = FSubDirectoryCount = 0;
    if (FSubElements) FSubElements->Clear();
}

namespace {

// Closes a search however the listing ends.
struct SearchGuard {
    TSearchRec &Rec;
    ~SearchGuard() { FindClose(Rec); }
};

// Children of the folders being listed on this thread, innermost last; a
// folder's share moves into its list in one exact-sized step at the end.
thread_local std::vector<TDiscElement *> pendingChildren;
// The caption this thread published last (held, so that no later caption
// can share its address), to publish a folder's path only when the
// counting moves into it.
thread_local std::shared_ptr<const QString> publishedDirectory;

struct PendingRange {
    TDiscElementList &List;
    size_t Start = pendingChildren.size();
    // Runs on the way out, also when memory runs out mid-listing: what was
    // gathered stays in the tree.
    ~PendingRange() {
        TDiscElement **first = pendingChildren.data() + Start;
        const int count = int(pendingChildren.size() - Start);
        try {
            List.AddRange(first, count);
        } catch (const std::bad_alloc &) {
            for (int i = 0; i < count; ++i) delete first[i];
        }
        pendingChildren.resize(Start);
    }
};

bool isDots(const QString &name) {
    return name.size() <= 2 && name.at(0) == u'.' && (name.size() == 1 || name.at(1) == u'.');
}

} // namespace

void FillElementList(int DiscIndex, TDiscElement *AParent, const QString &Directory, TDiscElementList &List) {
    if (ScanStop[DiscIndex].load(std::memory_order_relaxed)) return;
    TSearchRec rec;
    if (FindFirst(Directory + QStringLiteral("*.*"), faAnyFile, rec) != 0) return;
    SearchGuard closer{rec};
    PendingRange range{List};
    std::shared_ptr<const QString> caption;
    std::atomic<int64_t> &done = ScanDoneSize[DiscIndex];
    do {
        if (!(rec.Attr & faDirectory)) {
            pendingChildren.push_back(new (rec.Name) TDiscElement(DiscIndex, AParent, Directory, rec.Name, detFile, rec.Size));
            done.store(done.load(std::memory_order_relaxed) + rec.Size, std::memory_order_relaxed);
            if (!caption || publishedDirectory != caption) {
                if (!caption) caption = std::make_shared<const QString>(Directory);
                publishedDirectory = caption;
                ScanDirectory[DiscIndex].Store(caption);
            }
        } else if (!isDots(rec.Name)) {
            pendingChildren.push_back(new (rec.Name) TDiscElement(DiscIndex, AParent, Directory, rec.Name, detDirectory, 0));
        }
    } while (FindNext(rec) == 0);
}
