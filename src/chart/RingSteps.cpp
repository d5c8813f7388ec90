/*
 * Finds where a keyboard step leads. It locates From's ring by scanning the chart's five lists,
 * then either moves within that list or matches Link parents in the neighbouring ring.
 */
#include "chart/RingSteps.h"

#include "scan/DiscElement.h"

namespace chart {

namespace {

// The ring holding Pie (1 to 5), or 0.
int RingOf(TGDIChart &Chart, const TPieParam *Pie) {
    for (int ring = 1; ring <= 5; ++ring)
        for (const auto &p : Chart.PieList(ring))
            if (p.get() == Pie) return ring;
    return 0;
}

const TPieParam *FirstWhere(const TPieList &Ring, const std::function<bool(const TPieParam &)> &Wanted) {
    for (const auto &p : Ring)
        if (Wanted(*p)) return p.get();
    return nullptr;
}

} // namespace

const TPieParam *StepFrom(TGDIChart &Chart, const TPieParam *From, TRingStep Step) {
    const int ring = RingOf(Chart, From);
    // A pointer found in no ring, null included, counts as no segment.
    if (ring == 0) {
        const TPieList &first = Chart.PieList(1);
        return Step == TRingStep::Inward || first.empty() ? nullptr : first.front().get();
    }
    const TPieList &list = Chart.PieList(ring);
    switch (Step) {
    case TRingStep::Next:
    case TRingStep::Previous: {
        const int n = int(list.size());
        int i = 0;
        while (list[i].get() != From) ++i;
        // Adding n - 1 instead of subtracting 1 keeps the index non-negative: with 4 segments,
        // Previous from index 0 gives (0 + 3) % 4 = 3.
        i = (i + (Step == TRingStep::Next ? 1 : n - 1)) % n;
        return list[i].get();
    }
    case TRingStep::Outward:
        // Centre pies and segments without a Link have no element to match parents against.
        if (ring == 5 || !From->Link) return nullptr;
        return FirstWhere(Chart.PieList(ring + 1),
                          [&](const TPieParam &p) { return p.Link && p.Link->Parent() == From->Link; });
    case TRingStep::Inward:
        if (ring == 1 || !From->Link) return nullptr;
        return FirstWhere(Chart.PieList(ring - 1), [&](const TPieParam &p) { return p.Link == From->Link->Parent(); });
    }
    return nullptr;
}

} // namespace chart
