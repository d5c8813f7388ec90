#include "app/HintNotes.h"

#include "chart/FormatSize.h"

using namespace chart;
using namespace scan;

namespace app {

namespace {
// Below this, or within a tenth of the logical size, the space on disk is
// not worth a line: block rounding alone makes small files differ.
constexpr int64_t noteworthyDifference = 1024 * 1024;
} // namespace

QStringList HintNotes(const TDiscElement &E) {
    QStringList notes;
    const int64_t size = E.Size(), onDisk = AllocatedSize(E);
    if (onDisk >= 0 && size >= 0) {
        const int64_t difference = onDisk > size ? onDisk - size : size - onDisk;
        if (difference >= noteworthyDifference && difference > size / 10)
            notes << QStringLiteral("On disk: [ ") + FormatSize(onDisk) + QStringLiteral(" ]");
    }
    if (E.DiskElementType() == detDirectory && (E.HasFlag(efReadError) || E.HasFlag(efErrorBelow)))
        notes << QStringLiteral("Some folders could not be read");
    return notes;
}

} // namespace app
