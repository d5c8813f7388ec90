// A drive slot whose tree comes from an ncdu export file: reading it takes
// the place of the scan, with the same start and completion steps, so the
// window shows it as it shows any scanned drive.
#include "scan/Disc.h"

#include "scan/NcduReader.h"
#include "scan/SaturatingSize.h"

#include "platform/FolderDrives.h"

#include <map>

namespace scan {

namespace {

// Trees read by the command line check, until their slot takes them.
std::map<char16_t, std::shared_ptr<TDiscTree>> keptTrees;

} // namespace

bool TDisc::Imported() const { return !platform::ScanFileOfDrive(FDisc).isEmpty(); }

void TDisc::KeepImportedTree(QChar Drive, std::shared_ptr<TDiscTree> Tree) {
    SetNcduTreeDrive(*Tree, Drive);
    keptTrees[Drive.unicode()] = std::move(Tree);
}

void TDisc::ReadScanFile(const QByteArray &File) {
    FDoScan = true;
    FScanState->DoneSize.store(0);
    FScanState->Directory.Store(QString());
    FScanState->Stop.store(false);
    FScanState->FullSize.store(0); // no percentage: the file is read in one go
    if (FListener) FListener->DiscStartProgress(FDiscIndex);
    History.Clear();
    LastOverPie = nullptr;
    FTree = std::make_shared<TDiscTree>(); // nothing reaches the old tree any more
    const auto kept = keptTrees.find(FDisc.unicode());
    if (kept != keptTrees.end()) {
        FTree = std::move(kept->second);
        keptTrees.erase(kept);
        FImportError.clear();
    } else {
        TNcduImport import = ReadNcduFile(File, FDisc);
        FImportError = import.Error;
        if (import.Tree) FTree = std::move(import.Tree);
    }
    // The capacity is what the file counted: no free space.
    int64_t counted = 0;
    for (const TDiscElement *e : FTree->Top) counted = SaturatingAdd(counted, e->Size());
    FDiscTotalSize = counted;
    CompleteScan(++FGeneration);
}

} // namespace scan
