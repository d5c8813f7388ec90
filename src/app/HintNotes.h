#pragma once
// The lines a pointed-at element's hint adds below its size when its
// figures alone would mislead: what it really takes on disk, and that part
// of it could not be read.

#include "scan/UDiscElementList.h"

#include <QStringList>

namespace app {

QStringList HintNotes(const scan::TDiscElement &E);

} // namespace app
