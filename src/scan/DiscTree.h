#pragma once
// A drive's tree: its top-level elements, the arena of the full scan that
// built it, and one arena per folder rescan since, for what that rescan
// listed. A folder rescan detaches the folder's old children; they stay
// while something can still reach them, and their arena goes after that.

#include "scan/DiscElement.h"
#include "scan/ElementArena.h"

#include <QList>
#include <memory>
#include <vector>

namespace scan {

class TDiscTree {
public:
    TElementArena Arena; // the full scan's elements
    TDiscElementList Top;

    // The arena for a rescan of Folder (kept until it is unreachable).
    TElementArena *NewRescanArena(TDiscElement *Folder);
    // Frees the rescans' arenas that neither the live tree nor any of
    // Roots (history entries, which reach their ancestors and everything
    // beneath them) leads to. Runs while no walk of the tree runs.
    void FreeUnreachable(const QList<TDiscElement *> &Roots);
    int RescanArenaCount() const { return int(FRescans.size()); }

private:
    struct TRescan {
        TDiscElement *Folder;
        std::unique_ptr<TElementArena> Arena;
    };
    // The rescan whose arena holds E; -1 for the full scan's arena.
    int RescanHolding(const TDiscElement *E) const;
    std::vector<TRescan> FRescans;
};

} // namespace scan
