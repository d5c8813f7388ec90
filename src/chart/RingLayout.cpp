#include "chart/RingLayout.h"

#include "chart/GDIChart.h"

#include "scan/DiscElement.h"

using namespace scan;

namespace chart {

float SizeToSweep(int64_t Size, int64_t Total) {
    if (Total == 0) return 0.0f;
    return float(double(Size) / double(Total) * 360.0);
}

namespace {

// One BuildRings run: its total and the deepest level the walk entered.
struct TRingWalk {
    TGDIChart &Chart;
    int64_t Total;
    int DepthReached = 0;

    // The colour indexes are this call's own copies: GetColor may change
    // them for the elements that follow and for their children.
    void AddRingPies(const TDiscElementList &List, int Depth, int RootColorIndex, float StartAngle,
                     int ParentColorIndex) {
        float angle = StartAngle;
        for (int i = 0; i < List.Count(); ++i) {
            TDiscElement *element = List[i];
            const float sweep = SizeToSweep(element->Size(), Total);
            if (sweep < MinSweep) {
                // Too small to see: no segment, no children, but the gap stays.
                angle += sweep;
                continue;
            }
            auto pie = std::make_unique<TPieParam>();
            pie->StartAngle = angle;
            pie->SweepAngle = sweep;
            pie->Link = element;
            pie->Color = ChartColors.GetColor(Depth - 1, i, RootColorIndex, ParentColorIndex);
            Chart.PieList(Depth).push_back(std::move(pie));
            const TDiscElementList *children = element->SubElements();
            if (Depth < MaxRings && children && children->Count() > 0)
                AddRingPies(*children, Depth + 1, RootColorIndex, angle, ParentColorIndex);
            angle += sweep;
            ++ParentColorIndex;
        }
        if (DepthReached < Depth) DepthReached = Depth;
    }
};

} // namespace

void BuildRings(TGDIChart &Chart, const TDiscElementList &List, int64_t Total) {
    TRingWalk walk{Chart, Total};
    walk.AddRingPies(List, 1, 0, 0.0f, 0);
    const int rings = walk.DepthReached;

    // Ring widths shrink by the factor outwards; together they span from the
    // centre disc to the margin.
    float sum = 0;
    float term = 1;
    for (int k = 0; k < rings; ++k) {
        sum += term;
        term *= RingWidthFactor;
    }
    float ringWidth = (Chart.width() / 2.0f - CenterRadius - RingMargin) / sum;
    float inner = CenterRadius;
    for (int ring = 1; ring <= rings; ++ring) {
        const float outer = inner + ringWidth;
        for (auto &pie : Chart.PieList(ring)) {
            pie->RadiusMin = inner;
            pie->Radius = outer;
        }
        inner = outer;
        ringWidth *= RingWidthFactor;
    }
}

} // namespace chart
