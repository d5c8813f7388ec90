/*
 * Builds the chart palette. Each base colour gets ten variants whose alpha falls by StepAlpha per
 * step. GetColor returns the opaque base for the first ring and a lightened variant further out.
 * Both steps read LookSettings, so Rebuild has to run again after StepAlpha changes.
 */
#include "chart/ChartColors.h"

#include <algorithm>

namespace chart {

// Constant-initialised, so it holds its values before ChartColors is built.
constinit TLookSettings LookSettings;
TGDIChartColors ChartColors;

namespace {

constexpr int VariantCount = 10;

constexpr TARGB BaseColors[] = {
    0xFF328F51, // 50, 143, 81
    0xFF259B89, // 37, 155, 137
    0xFF258799, // 37, 135, 153
    0xFF2F5FAF, // 47, 95, 175
    0xFFA7832B, // 167, 131, 43
    0xFFBB8419, // 187, 132, 25
    0xFF1C73A4, // 28, 115, 164
    0xFFA636AD, // 166, 54, 173
    0xFF5C4391, // 92, 67, 145
    0xFFAE267C, // 174, 38, 124
};

int limitPercent(int P) { return std::clamp(P, 0, 100); }

// Applies Channel to red, green and blue, keeping alpha.
template <typename F>
TARGB mapRgb(TARGB Color, F Channel) {
    // Alpha is copied first; each colour byte is then replaced by Channel's result in its own
    // place.
    TARGB result = Color & 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const int v = int((Color >> shift) & 0xFF);
        result |= TARGB(Channel(v)) << shift;
    }
    return result;
}

} // namespace

TARGB LightenColor(TARGB Color, int P) {
    const int p = limitPercent(P);
    // For example v 100 at p 50: 100 + 155 * 50 / 100 = 177.
    return mapRgb(Color, [p](int v) { return v + ((255 - v) * p) / 100; });
}

TARGB DarkenColor(TARGB Color, int P) {
    const int p = limitPercent(P);
    // For example v 143 at p 50: 143 - 71 = 72.
    return mapRgb(Color, [p](int v) { return v - (v * p) / 100; });
}

TARGB ReduceAlpha(TARGB Color, int P) {
    // Alpha is computed as int, so 255 minus 300 clamps to 0 instead of wrapping.
    const int alpha = std::max(0, int(Color >> 24) - P);
    return (Color & 0x00FFFFFFu) | (TARGB(alpha) << 24);
}

void TGDIChartColors::Rebuild() {
    FItems.clear();
    for (TARGB base : BaseColors) AddBaseColor(base);
}

void TGDIChartColors::AddBaseColor(TARGB Base) {
    TGDIChartColor entry;
    entry.Color = Base;
    entry.Colors.reserve(VariantCount);
    // Variant j loses (j + 1) * StepAlpha: at 15 the alphas run 240, 225 and so on down to 105; at
    // 25 the last is 5.
    for (int j = 0; j < VariantCount; ++j) entry.Colors.push_back(ReduceAlpha(Base, (j + 1) * LookSettings.StepAlpha));
    FItems.push_back(std::move(entry));
}

TARGB TGDIChartColors::GetColor(int Level, int Num, int &RootColorIndex, int &ParentColorIndex) const {
    if (Level == 0) {
        // Num wraps over the entries: position 12 of ten colours uses entry 2. The index is
        // written back for the outer rings.
        RootColorIndex = Num % Count();
        return FItems[size_t(RootColorIndex)].Color;
    }
    const TGDIChartColor &root = FItems[size_t(RootColorIndex)];
    // An index past the last variant restarts at 0 and is written back to the caller.
    if (ParentColorIndex > int(root.Colors.size()) - 1) ParentColorIndex = 0;
    // Lightening grows with the ring: Level 2 at NextLighten 15 moves each channel 30 percent
    // towards white.
    return LightenColor(root.Colors[size_t(ParentColorIndex)], Level * LookSettings.NextLighten);
}

} // namespace chart
