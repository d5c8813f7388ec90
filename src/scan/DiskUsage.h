#pragma once
// What an element really takes on disk, beside its logical size, for the
// hint and for exports (an ncdu file's dsize; its read_error is
// E.HasFlag(efReadError), and E.HasFlag(efErrorBelow) marks the folders
// above one).
//
// A folder's figure is the one the scan counted (TDiscElement::AllocatedSum:
// its own blocks and everything beneath it, a hard-linked file's once per
// scan). A file's is not kept in the tree: it is read from the disk when
// asked for, so it is the file's own blocks as they are now (every name of a
// hard-linked file gives them). -1 when the file cannot be examined.

#include "scan/DiscElement.h"

#include <cstdint>

namespace scan {

int64_t AllocatedSize(const TDiscElement &E);

} // namespace scan
