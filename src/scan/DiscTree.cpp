#include "scan/DiscTree.h"

namespace scan {

TElementArena *TDiscTree::NewRescanArena(TDiscElement *Folder) {
    FRescans.push_back({Folder, std::make_unique<TElementArena>()});
    return FRescans.back().Arena.get();
}

int TDiscTree::RescanHolding(const TDiscElement *E) const {
    for (size_t i = 0; i < FRescans.size(); ++i)
        if (FRescans[i].Arena->Contains(E)) return int(i);
    return -1;
}

// Whole arenas are the unit: one that can be reached counts as reached
// throughout. What it holds leads to the arena holding its folder (the
// parents) and to the arenas that hold the current listings of folders in
// it (the children); the full scan's arena is always reached.
void TDiscTree::FreeUnreachable(const QList<TDiscElement *> &Roots) {
    const size_t n = FRescans.size();
    std::vector<int> folderHolder(n);
    std::vector<bool> current(n), reached(n, false);
    for (size_t i = 0; i < n; ++i) {
        TDiscElement *folder = FRescans[i].Folder;
        folderHolder[i] = RescanHolding(folder);
        const TDiscElementList &list = *folder->SubElements();
        current[i] = list.Count() > 0 && FRescans[i].Arena->Contains(list.begin());
    }
    std::vector<int> pending;
    const auto reach = [&](int i) {
        if (i >= 0 && !reached[size_t(i)]) {
            reached[size_t(i)] = true;
            pending.push_back(i);
        }
    };
    for (TDiscElement *root : Roots)
        if (root) reach(RescanHolding(root));
    // The full scan's arena is reached: so is every current listing of a folder in it.
    for (size_t i = 0; i < n; ++i)
        if (folderHolder[i] < 0 && current[i]) reach(int(i));
    while (!pending.empty()) {
        const int i = pending.back();
        pending.pop_back();
        reach(folderHolder[size_t(i)]);
        for (size_t j = 0; j < n; ++j)
            if (folderHolder[j] == i && current[j]) reach(int(j));
    }
    std::vector<TRescan> kept;
    for (size_t i = 0; i < n; ++i)
        if (reached[i]) kept.push_back(std::move(FRescans[i]));
    FRescans = std::move(kept);
}

} // namespace scan
